// The tutorial in the whole game: the bot, as a newcomer, is led through level 1's parts in order from an
// empty data folder; level 2 replays only the driving hint; the record then reads as finished. A game closed
// in the middle of a part resumes at it after the driving hint.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/saveload/SLComponent.h"
#include "game/tutorial/HandHandler.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialData.h"
#include "game/ui/repair/RepairScreen.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

constexpr int kFramesPerMinute = 60 * 60;

class TutorialRunTest : public AppFixture {
protected:
    // The positions of the parts the level's controller ran, in order, noted frame by frame: one list per
    // controller met.
    struct Watch {
        std::vector<std::vector<int>> runs;
        // By id, not address: the next level's controller may be made where the last one was.
        std::uint64_t seen = 0;
        // Frames in which the tapping hand was shown on a repair screen without its close button.
        int handOnNarrowedScreen = 0;

        void Look(Norix::Engine& engine) {
            const auto* screen = engine.FindFirstComponent<Tractor::UI::RepairScreen>();
            if (screen && screen->closeButton && !screen->closeButton->GetSceneObject().ActiveInHierarchy() &&
                engine.FindFirstComponent<Tractor::Tutorial::HandHandler>())
                ++handOnNarrowedScreen;
            auto* controller = engine.FindFirstComponent<Tractor::Tutorial::TutorialController>();
            if (!controller)
                return;
            if (controller->InstanceId() != seen) {
                seen = controller->InstanceId();
                runs.emplace_back();
            }
            const int index = controller->indexTutorial;
            if (index >= 0 && (runs.back().empty() || runs.back().back() != index))
                runs.back().push_back(index);
        }
    };

    static TutorialData Record() {
        TutorialData record;
        EXPECT_TRUE(General::SLComponent::Instance().TryLoad(record));
        return record;
    }
};

TEST_F(TutorialRunTest, ANewcomerIsLedThroughLevelOneAndLevelTwoRepeatsOnlyTheDrivingHint) {
    auto runner = Launch(true, 2);
    Watch watch;
    ASSERT_TRUE(StepUntil(
        *runner,
        [&] {
            watch.Look(runner->GetEngine());
            return runner->Done();
        },
        2 * 8 * kFramesPerMinute));
    runner->GetEngine().ApplicationQuit();
    EXPECT_FALSE(runner->Stuck());
    EXPECT_EQ(runner->Errors(), std::vector<std::string>{});
    runner.reset();

    ASSERT_EQ(watch.runs.size(), 2u);
    EXPECT_EQ(watch.runs[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_GT(watch.handOnNarrowedScreen, 0);
    EXPECT_EQ(watch.runs[1], (std::vector<int>{0}));
    EXPECT_EQ(Record(), TutorialData(false, true, 1));
}

TEST_F(TutorialRunTest, AGameClosedDuringTheSellingPartResumesThereAfterTheDrivingHint) {
    auto first = Launch(true, 1);
    Watch watch;
    ASSERT_TRUE(StepUntil(
        *first,
        [&] {
            watch.Look(first->GetEngine());
            return !watch.runs.empty() && watch.runs.back().size() == 3;
        },
        3 * kFramesPerMinute));
    first->GetEngine().ApplicationQuit();
    first.reset();
    EXPECT_EQ(Record(), TutorialData(false, false, 2));

    auto second = Launch(true, 1);
    Watch resumed;
    ASSERT_TRUE(StepUntil(
        *second,
        [&] {
            resumed.Look(second->GetEngine());
            return !resumed.runs.empty() && resumed.runs.back().size() == 2;
        },
        2 * kFramesPerMinute));
    EXPECT_EQ(resumed.runs.back(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace AppTest
