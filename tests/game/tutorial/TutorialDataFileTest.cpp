// "tdconfig.slsy" byte for byte, read by a reader of its own: upper-case hexadecimal of the UTF-16LE bytes of
// the compact JSON text, keys in their fixed order, and nothing else in the file.
#include <gtest/gtest.h>

#include "tests/framework/saveload/HexUtf16.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace TutorialTest {
namespace {

struct RecordCase {
    TutorialData record;
    const char* json;
};

class TutorialDataFileTest : public TutorialFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(TutorialDataFileTest, HoldsTheRecordsJsonAsUpperCaseHexOfItsUtf16Bytes) {
    WriteRecord(GetParam().record);
    const std::string file = RecordFileText();

    EXPECT_EQ(file.find_first_not_of("0123456789ABCDEF"), std::string::npos) << file;
    ASSERT_EQ(file.size() % 4, 0u);
    for (std::size_t i = 2; i < file.size(); i += 4)
        EXPECT_EQ(file.substr(i, 2), "00") << "the high byte of every unit of an ASCII text, at " << i;
    EXPECT_EQ(SaveLoadTest::DecodeHexUtf16(file), GetParam().json);

    TutorialData read(true, true, -1);
    ASSERT_TRUE(ReadRecord(read));
    EXPECT_EQ(read, GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialDataFileTest,
    ::testing::Values(
        RecordCase{TutorialData(false, true, 4),
                   R"({"isGlobalTutorialComplete":false,"isTutorialComplete":true,"tutorialIndex":4})"},
        RecordCase{TutorialData(true, false, 0),
                   R"({"isGlobalTutorialComplete":true,"isTutorialComplete":false,"tutorialIndex":0})"},
        RecordCase{TutorialData(false, false, -12),
                   R"({"isGlobalTutorialComplete":false,"isTutorialComplete":false,"tutorialIndex":-12})"}));

using TutorialRecordTest = TutorialFixture;

TEST_F(TutorialRecordTest, AnAbsentFileReadsAsAFirstStart) {
    TutorialData read(true, true, 7);
    EXPECT_FALSE(ReadRecord(read));
    EXPECT_EQ(read, TutorialData(false, false, 0));
}

}  // namespace
}  // namespace TutorialTest
