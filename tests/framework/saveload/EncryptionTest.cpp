// The hexadecimal UTF-16LE encoding of the save files, and the unchanged one: exact forms, both letter cases,
// and every malformed text turned into a false result with an exception report and empty output.
#include <gmock/gmock.h>

#include "framework/saveload/BinaryEncryption.h"
#include "framework/saveload/NoneEncryption.h"
#include "tests/framework/saveload/HexUtf16.h"
#include "tests/framework/saveload/SampleRecords.h"

using namespace General::SaveLoad;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks the two text encodings through the same Encode and Decode calls, on single strings and on
// arrays. The hexadecimal one writes each UTF-16 unit as four digits, low byte first, and an
// independent decoder confirms the form. Decode reports through its return value: malformed
// hexadecimal gives false, an exception report and empty output, whereas valid hexadecimal with
// broken UTF-16 succeeds with replacement characters. The unchanged encoding accepts whatever it
// is given.
struct EncodingCase {
    const char* text;
    const char* encoded;
};

class BinaryEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(BinaryEncodingTest, EncodesUtf16LittleEndianBytesAsUpperCaseHexAndDecodesBack) {
    BinaryEncryption encryption;
    EXPECT_EQ(encryption.Encode(std::string(GetParam().text)), GetParam().encoded);
    // Old content in the output shows that Decode overwrites it, also when the text is empty.
    std::string decoded = "stale";
    EXPECT_TRUE(encryption.Decode(std::string(GetParam().encoded), decoded));
    EXPECT_EQ(decoded, GetParam().text);
    // A mistake made alike in Encode and Decode would survive the round trip; the separate reader
    // catches it.
    EXPECT_EQ(SaveLoadTest::DecodeHexUtf16(GetParam().encoded), GetParam().text);
}

// The euro sign is U+20AC, stored low byte first as AC 20. The emoji lies above U+FFFF and becomes
// the surrogates D83D and DE00, hence 3DD8 00DE.
INSTANTIATE_TEST_SUITE_P(Texts, BinaryEncodingTest,
                         ::testing::Values(EncodingCase{"", ""}, EncodingCase{"abc", "610062006300"},
                                           EncodingCase{"{\"a\":1}\n", "7B002200610022003A0031007D000A00"},
                                           EncodingCase{"é", "E900"}, EncodingCase{"€", "AC20"},
                                           EncodingCase{"😀", "3DD800DE"}));

TEST(BinaryEncryptionTest, LowerCaseAndMixedCaseDigitsDecodeLikeUpperCase) {
    BinaryEncryption encryption;
    std::string decoded;
    EXPECT_TRUE(encryption.Decode("610062006300", decoded));
    EXPECT_EQ(decoded, "abc");
    EXPECT_TRUE(encryption.Decode("ac20e900", decoded));
    EXPECT_EQ(decoded, "€é");
    EXPECT_TRUE(encryption.Decode("aC20E900", decoded));
    EXPECT_EQ(decoded, "€é");
}

TEST(BinaryEncryptionTest, UnpairedSurrogatesAndALoneTrailingByteBecomeReplacementCharacters) {
    BinaryEncryption encryption;
    std::string decoded;
    // 3D D8 is the unit D83D. Only this unit is replaced; the following 61 00 is still read as its
    // own character.
    EXPECT_TRUE(encryption.Decode("3DD86100", decoded));  // a high surrogate followed by "a"
    EXPECT_EQ(decoded,
              "\xEF\xBF\xBD"
              "a");
    EXPECT_TRUE(encryption.Decode("00DC", decoded));  // a low surrogate alone
    EXPECT_EQ(decoded, "\xEF\xBF\xBD");
    // 61 00 makes "a", and the leftover 62 has no high byte. An even digit count is enough for
    // success, even if the byte count is odd.
    EXPECT_TRUE(encryption.Decode("610062", decoded));  // three bytes
    EXPECT_EQ(decoded, "a\xEF\xBF\xBD");
}

TEST(BinaryEncryptionTest, InvalidUtf8IsEncodedAsTheReplacementCharacter) {
    BinaryEncryption encryption;
    // The byte FF can't occur in UTF-8, so it becomes U+FFFD, written low byte first as FDFF.
    EXPECT_EQ(encryption.Encode(std::string("a\xFF")), "6100FDFF");
}

class MalformedHexTest : public SaveLoadTest::SaveLoadFixture,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedHexTest, FailsWithAnExceptionReportAndEmptyOutput) {
    BinaryEncryption encryption;
    std::string decoded = "stale";
    EXPECT_FALSE(encryption.Decode(std::string(GetParam()), decoded));
    // The old content is cleared on failure, so a caller can't mistake it for decoded text.
    EXPECT_EQ(decoded, "");
    EXPECT_EQ(ExceptionReports().size(), 1u);
}

// "610" and "6" have odd lengths; the others have even lengths but hold a pair that is not
// hexadecimal, such as " 0" in "61 0" or "0x" in "0x61". The last text fails only after six good
// bytes and must still give empty output.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedHexTest,
                         ::testing::Values("610", "6", "6G00", "61 0", "0x61", "61\xC3\xA9",
                                           "610062006300Z0"));

// Borrows the parameterized fixture for its report capture. As a plain TEST_F it has no parameter,
// so GetParam() must not be called here.
TEST_F(MalformedHexTest, ReportsNameTheFault) {
    BinaryEncryption encryption;
    std::string decoded;
    encryption.Decode("6100620", decoded);
    // The pairs are 61, 00, G2 and 00. The position counts characters from zero, so the bad pair
    // is at 4.
    encryption.Decode("6100G200", decoded);
    EXPECT_THAT(ExceptionReports(),
                ElementsAre("The hexadecimal text has an odd length (7 characters); its last byte is "
                            "incomplete.\n\nstd.invalid_argument\n",
                            "The characters \"G2\" at position 4 are not a hexadecimal byte.\n\n"
                            "std.invalid_argument\n"));
}

TEST_F(MalformedHexTest, ArraysEncodeInPlaceAndFailWhollyAtTheFirstBadElement) {
    BinaryEncryption encryption;
    std::vector<std::string> lines{"<a>", "", "é"};
    // Encode overwrites the elements of the vector passed in and returns a reference to it, so the
    // caller's plain texts are gone afterwards.
    std::vector<std::string>& encoded = encryption.Encode(lines);
    EXPECT_EQ(&encoded, &lines);
    EXPECT_THAT(lines, ElementsAre("3C0061003E00", "", "E900"));

    std::vector<std::string> decoded;
    EXPECT_TRUE(encryption.Decode(lines, decoded));
    EXPECT_THAT(decoded, ElementsAre("<a>", "", "é"));
    // Decoding an array also rewrites its input, which now holds the same plain texts as the
    // output.
    EXPECT_THAT(lines, ElementsAre("<a>", "", "é"));

    // The first element decodes, the second fails and ends the work. The output, which held three
    // texts from the call before, is emptied rather than left partly filled.
    std::vector<std::string> broken{"6100", "XX00", "6200"};
    EXPECT_FALSE(encryption.Decode(broken, decoded));
    EXPECT_THAT(decoded, IsEmpty());
    EXPECT_EQ(broken.front(), "a");  // decoded in place up to the failure
    EXPECT_EQ(ExceptionReports().size(), 1u);
}

TEST(NoneEncryptionTest, LeavesTextsAsTheyAre) {
    NoneEncryption encryption;
    // The hexadecimal decoder would refuse this text; here it passes both ways without any check.
    EXPECT_EQ(encryption.Encode(std::string("6G 0")), "6G 0");
    std::string decoded;
    EXPECT_TRUE(encryption.Decode(std::string("6G 0"), decoded));
    EXPECT_EQ(decoded, "6G 0");
    std::vector<std::string> lines{"x", "y"}, out;
    EXPECT_THAT(encryption.Encode(lines), ElementsAre("x", "y"));
    EXPECT_TRUE(encryption.Decode(lines, out));
    EXPECT_THAT(out, ElementsAre("x", "y"));
}

}  // namespace
