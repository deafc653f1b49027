// The tutorial's sequencing: which parts run after which saved record, what is written on a pause, on
// quitting and at the end, and how a damaged or senseless record or part list is met.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace TutorialTest {
namespace {

using Strings = std::vector<std::string>;

// Runs a TutorialController against scripted parts and checks two results: the shared journal of
// what ran, and the record on disk. A test may first write a record, then makes a controller and
// steps one frame so that its Start runs, then ends parts by hand with Finish. Whatever a test
// changes on the parts or the part list has to be changed between MakeController and that first
// frame. The three values of a record are the global flag, the tutorial's own flag and the index
// of a part.
class TutorialControllerTest : public TutorialFixture {
protected:
    TutorialData Record() {
        TutorialData record;
        EXPECT_TRUE(ReadRecord(record));
        return record;
    }
    // The pause is the moment that saves; resuming straight away lets the test carry on with the
    // same run.
    void Pause() {
        GetEngine().ApplicationPause(true);
        GetEngine().ApplicationPause(false);
    }
    bool Warned(const std::string& text) { return Logs().Contains(Norix::LogLevel::Warning, text); }
};

TEST_F(TutorialControllerTest, AFirstStartRunsEveryPartInOrderAndSavesTheEnd) {
    Tractor::Tutorial::TutorialController& controller = MakeController(4);
    StepFrames(1);
    for (int i = 0; i < 4; ++i) {
        // The index moves on inside Finish itself, so the loop needs no frame between one part and
        // the next.
        EXPECT_EQ(controller.indexTutorial, i);
        Part(i).Finish();
    }

    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0", "run 1", "indicator 1", "run 2", "indicator 2",
                                "run 3", "indicator 3"}));
    // The final index is one past the last part: 4 after parts 0 to 3.
    EXPECT_EQ(Record(), TutorialData(false, true, 4));
    EXPECT_TRUE(controller.GetSceneObject().IsDestroyed());
}

TEST_F(TutorialControllerTest, TheLastTutorialMarksEverySaveGlobal) {
    MakeController(2, true);
    StepFrames(1);
    Pause();
    // The global flag is already set by a save in the middle of part 0, while the tutorial's own
    // flag waits for the end.
    EXPECT_EQ(Record(), TutorialData(true, false, 0));
    Part(0).Finish();
    Part(1).Finish();
    EXPECT_EQ(Record(), TutorialData(true, true, 2));
}

TEST_F(TutorialControllerTest, APauseDuringAPartResumesAtItAfterTheFirstPart) {
    MakeController(4);
    StepFrames(1);
    Part(0).Finish();
    Part(1).Finish();
    Pause();
    EXPECT_EQ(Record(), TutorialData(false, false, 2));

    Relaunch();
    StepFrames(1);
    // The first part runs again after a relaunch, and its end jumps to the saved index: 0, then 2,
    // with part 1 left out.
    Part(0).Finish();
    Part(2).Finish();
    Part(3).Finish();
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0", "run 2", "indicator 2", "run 3", "indicator 3"}));
    EXPECT_EQ(Record(), TutorialData(false, true, 4));
}

TEST_F(TutorialControllerTest, PausesInTheReplayedFirstPartKeepThePositionWaitingToBeResumed) {
    WriteRecord(TutorialData(false, false, 2));
    MakeController(4);
    StepFrames(1);
    Pause();
    // Part 0 is running here, yet the save keeps 2. Writing the running index would lose the place
    // to resume at, and the second pause shows that the first one did not use it up.
    EXPECT_EQ(Record(), TutorialData(false, false, 2));
    Pause();
    EXPECT_EQ(Record(), TutorialData(false, false, 2));

    Part(0).Finish();
    EXPECT_EQ(journal.back(), "indicator 2");
}

TEST_F(TutorialControllerTest, ASavedPositionOfZeroRunsEveryPart) {
    WriteRecord(TutorialData(false, false, 0));
    MakeController(3);
    StepFrames(1);
    // With a saved 0 the replayed part and the part to resume at are the same, so the run goes on
    // to part 1 and does not play part 0 twice.
    Part(0).Finish();
    Part(1).Finish();
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0", "run 1", "indicator 1", "run 2", "indicator 2"}));
}

TEST_F(TutorialControllerTest, AFinishedTutorialReplaysOnlyItsFirstPart) {
    WriteRecord(TutorialData(false, true, 4));
    MakeController(4);
    StepFrames(1);
    Pause();
    // A finished tutorial has no position to keep, so the index drops from 4 to the running part 0
    // while the finished flag stays true.
    EXPECT_EQ(Record(), TutorialData(false, true, 0));

    Part(0).Finish();
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0"}));
    // The replay ends after one part, so the index is 1 and not the part count.
    EXPECT_EQ(Record(), TutorialData(false, true, 1));
}

TEST_F(TutorialControllerTest, AGlobalRecordRunsNothingAndIsNeverWritten) {
    WriteRecord(TutorialData(true, true, 4));
    // The raw file text is compared, not the decoded record, so that even a rewrite with other
    // bytes would show.
    const std::string before = RecordFileText();
    MakeController(4);
    StepFrames(1);
    Pause();
    GetEngine().ApplicationQuit();

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(RecordFileText(), before);
}

TEST_F(TutorialControllerTest, QuittingSavesThePartRunning) {
    MakeController(3);
    StepFrames(1);
    Part(0).Finish();
    GetEngine().ApplicationQuit();
    EXPECT_EQ(Record(), TutorialData(false, false, 1));
}

TEST_F(TutorialControllerTest, NothingIsWrittenBeforeTheRecordHasBeenRead) {
    WriteRecord(TutorialData(false, true, 4));
    const std::string before = RecordFileText();
    MakeController(4);
    // No frame has been stepped, so Start has not run. A save now would put a fresh controller's
    // values over the finished record.
    Pause();
    GetEngine().ApplicationQuit();
    EXPECT_EQ(RecordFileText(), before);
}

TEST_F(TutorialControllerTest, APartMeetingItsGoalAsItStartsHandsOverWithoutTheIndicator) {
    MakeController(3);
    Part(1).completeInRun = true;
    StepFrames(1);
    Part(0).Finish();
    // Part 1 completes inside Run, so part 2 starts before part 1 would get its indicator;
    // "indicator 1" is therefore absent.
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0", "run 1", "run 2", "indicator 2"}));
}

struct SavedPositionCase {
    std::int32_t saved;
    const char* warning;
};

class SenselessSavedPositionTest : public TutorialControllerTest,
                                   public ::testing::WithParamInterface<SavedPositionCase> {};

TEST_P(SenselessSavedPositionTest, StartsFromTheFirstPartWithAWarning) {
    WriteRecord(TutorialData(false, false, GetParam().saved));
    MakeController(4);
    StepFrames(1);
    for (int i = 0; i < 4; ++i)
        Part(i).Finish();

    EXPECT_TRUE(Warned(GetParam().warning));
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0", "run 1", "indicator 1", "run 2", "indicator 2",
                                "run 3", "indicator 3"}));
    EXPECT_EQ(Record(), TutorialData(false, true, 4));
}

// Valid positions for four parts are 0 to 3. The cases take a negative value, the first value past
// the end, and the largest 32-bit integer, which would overflow if one were added to it.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, SenselessSavedPositionTest,
    ::testing::Values(
        SavedPositionCase{
            -3,
            "Saved tutorial position -3 is outside the 4 parts; the tutorial starts from its first "
            "part."},
        SavedPositionCase{
            4,
            "Saved tutorial position 4 is outside the 4 parts; the tutorial starts from its first "
            "part."},
        SavedPositionCase{2147483647,
                          "Saved tutorial position 2147483647 is outside the 4 parts; the tutorial "
                          "starts from its first part."}));

TEST_F(TutorialControllerTest, ADamagedRecordIsKeptAsideAndTheTutorialStartsAfresh) {
    {
        // The inner scope closes the stream, so the text is on disk before the controller reads
        // it.
        std::ofstream file(DataDir() / "tdconfig.slsy", std::ios::binary);
        // Fourteen digits are no whole number of four-digit UTF-16 units, so the text breaks off
        // inside a unit.
        file << "7B002200690073";  // the first characters of a record, cut off
    }
    MakeController(2);
    StepFrames(1);
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0"}));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "tdconfig.slsy.corrupt"));

    Pause();
    EXPECT_EQ(Record(), TutorialData(false, false, 0));
}

TEST_F(TutorialControllerTest, AMissingPartIsSkippedWithAWarning) {
    Tractor::Tutorial::TutorialController& controller = MakeController(3);
    // Only the list's reference is cleared; the fixture still holds all three parts, so Part(2)
    // keeps its number.
    controller.tutorials[1].Reset();
    StepFrames(1);
    Part(0).Finish();
    Part(2).Finish();

    EXPECT_TRUE(Warned("Tutorial part 1 is missing; it is skipped."));
    EXPECT_EQ(journal, (Strings{"run 0", "indicator 0", "run 2", "indicator 2"}));
    // The skipped part still counts in the index, which ends at 3 although two parts ran.
    EXPECT_EQ(Record(), TutorialData(false, true, 3));
}

TEST_F(TutorialControllerTest, AnEmptyPartListRunsNothingAndLeavesTheRecordAlone) {
    // Index 2 lies outside an empty list, but the record must survive instead of being reset to
    // the start.
    WriteRecord(TutorialData(false, false, 2));
    const std::string before = RecordFileText();
    MakeController(0);
    StepFrames(1);
    Pause();

    EXPECT_TRUE(
        Warned("TutorialController has no tutorial parts; nothing runs and the saved tutorial is kept."));
    EXPECT_EQ(RecordFileText(), before);
}

}  // namespace
}  // namespace TutorialTest
