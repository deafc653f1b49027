// The XML file backend: records of every field kind round-trip with and without encoding, each line of the
// file is encoded on its own, and a failed load leaves both the record and the file as they were.
#include <gmock/gmock.h>

#include "framework/saveload/SaveLoadSystem.h"
#include "framework/saveload/Xml.h"
#include "tests/framework/saveload/HexUtf16.h"
#include "tests/framework/saveload/SampleRecords.h"

using namespace General::SaveLoad;
using namespace SaveLoadTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Saves and loads through SaveLoadSystem and inspects the XML files in between, plain ones as text
// and encoded ones line by line. BrokenXmlFileTest builds on this fixture and runs one test body
// over a table of damaged contents, which EncodedLines puts into the same line-wise form the
// backend writes. The splitting of lines, on which reading encoded files depends, is also tested
// directly at the end.
class XmlBackendTest : public SaveLoadFixture {
protected:
    SaveLoadSystem system;
};

TEST_F(XmlBackendTest, RecordsRoundTripWithAndWithoutEncoding) {
    XmlPlainRecord plain = Filled<XmlPlainRecord>();
    // Both types name the XML backend but different encodings, so one system has to keep the
    // encodings apart per record type.
    XmlBinaryRecord encoded = Filled<XmlBinaryRecord>();
    ASSERT_TRUE(system.TrySave(plain));
    ASSERT_TRUE(system.TrySave(encoded));
    XmlPlainRecord plainBack;
    XmlBinaryRecord encodedBack;
    EXPECT_TRUE(system.TryLoad(plainBack));
    EXPECT_TRUE(system.TryLoad(encodedBack));
    EXPECT_EQ(plainBack, plain);
    EXPECT_EQ(encodedBack, encoded);
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

TEST_F(XmlBackendTest, ThePlainFileIsReadableXmlNamedAfterTheRecordType) {
    XmlPlainRecord record = Filled<XmlPlainRecord>();
    ASSERT_TRUE(system.TrySave(record));
    const std::string text = ReadFile("plain.xml");
    // The root element is the qualified type name with a dot as separator; a file with another
    // root is refused on load.
    EXPECT_THAT(text, HasSubstr("<SaveLoadTest.XmlPlainRecord>"));
    EXPECT_THAT(text, HasSubstr("<count>-7</count>"));
    // The float is written in its short form and not as the longer decimal value it really holds.
    EXPECT_THAT(text, HasSubstr("<ratio>0.1</ratio>"));
    // A vector becomes attributes of a single element, and a whole number keeps one decimal, as in
    // -2.0.
    EXPECT_THAT(text, HasSubstr("<position x=\"1.5\" y=\"-2.0\" z=\"3.25\" />"));
    // Enums are stored by number, so renumbering Kind would change the meaning of existing files.
    EXPECT_THAT(text, HasSubstr("<kind>2</kind>"));
    EXPECT_THAT(text, HasSubstr("<item>3</item>"));
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(XmlBackendTest, EveryLineOfTheFileIsEncodedOnItsOwnAndEndsWithALineBreak) {
    XmlBinaryRecord record = Filled<XmlBinaryRecord>();
    ASSERT_TRUE(system.TrySave(record));
    const std::vector<std::string> lines = Xml::SplitLines(ReadFile("sample.xml"));
    // An ASSERT, because the indexed accesses below would run past the end of a shorter list.
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(DecodeHexUtf16(lines[0]), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    EXPECT_EQ(DecodeHexUtf16(lines[1]), "<SaveLoadTest.XmlBinaryRecord>");
    // The two leading spaces are part of the encoded text: a line is encoded with its indentation.
    EXPECT_EQ(DecodeHexUtf16(lines[2]), "  <flag>true</flag>");
    EXPECT_EQ(ReadFile("sample.xml").back(), '\n');
}

TEST_F(XmlBackendTest, LoadingLeavesTheFileExactlyAsItWas) {
    XmlBinaryRecord record = Filled<XmlBinaryRecord>();
    ASSERT_TRUE(system.TrySave(record));
    const std::string before = ReadFile("sample.xml");
    XmlBinaryRecord back;
    EXPECT_TRUE(system.TryLoad(back));
    EXPECT_EQ(ReadFile("sample.xml"), before);
}

struct BrokenXml {
    const char* description;
    std::string content;
};

// GoogleTest finds this function through the parameter's namespace and prints the description in
// failure messages instead of the object's raw bytes.
void PrintTo(const BrokenXml& file, std::ostream* out) {
    *out << file.description;
}

class BrokenXmlFileTest : public XmlBackendTest, public ::testing::WithParamInterface<BrokenXml> {};

TEST_P(BrokenXmlFileTest, FailsWithAReportAndLeavesRecordAndFileUntouched) {
    WriteFile("sample.xml", GetParam().content);
    XmlBinaryRecord record = Filled<XmlBinaryRecord>();
    EXPECT_FALSE(system.TryLoad(record));
    // Unlike the JSON backend, a failed XML load keeps the caller's values, even when the error
    // turns up at a field inside the document.
    EXPECT_EQ(record, Filled<XmlBinaryRecord>());
    EXPECT_EQ(ExceptionReports().size(), 1u);
    EXPECT_EQ(ReadFile("sample.xml"), GetParam().content);
}

// The line break is added after encoding and stays readable, so a file can be split into lines
// before anything is decoded.
std::string EncodedLines(const std::vector<std::string>& lines) {
    std::string file;
    for (const std::string& line : lines)
        file += EncodeAsciiHexUtf16(line) + "\n";
    return file;
}

// The cases fail at different stages: a line that does not decode, XML that is not closed, a root
// of another name, and values that do not convert. The bad hex line is appended unencoded, since
// EncodedLines would turn it into valid hex.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenXmlFileTest,
    ::testing::Values(
        BrokenXml{"bad hex line", EncodedLines({"<SaveLoadTest.XmlBinaryRecord>"}) + "ZZ00\n"},
        BrokenXml{"unclosed element", EncodedLines({"<SaveLoadTest.XmlBinaryRecord>", "<count>1</count>"})},
        BrokenXml{"wrong root", EncodedLines({"<Other><count>1</count></Other>"})},
        BrokenXml{"bad number", EncodedLines({"<SaveLoadTest.XmlBinaryRecord>", "<count>one</count>",
                                              "</SaveLoadTest.XmlBinaryRecord>"})},
        BrokenXml{"bad vector", EncodedLines({"<SaveLoadTest.XmlBinaryRecord>", "<position x=\"east\"/>",
                                              "</SaveLoadTest.XmlBinaryRecord>"})},
        BrokenXml{"empty file", ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "bad hex line" becomes
        // "bad_hex_line". Descriptions must stay distinct after this.
        std::string name = info.param.description;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(XmlBackendTest, AMissingFileFailsWithAReportAndLeavesTheRecord) {
    XmlBinaryRecord record = Filled<XmlBinaryRecord>();
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, Filled<XmlBinaryRecord>());
    EXPECT_EQ(ExceptionReports().size(), 1u);
}

TEST_F(XmlBackendTest, AHandWrittenFileFillsPresentFieldsAndDefaultsTheRest) {
    // Differs from saved files in several ways that must be accepted: no XML declaration, CRLF
    // breaks, a plus sign, and no break at the end.
    WriteFile("plain.xml",
              "<SaveLoadTest.XmlPlainRecord>\r\n<count>+5</count>\r\n<name>  spaced  </name>\r\n"
              "<items><item><value>3</value></item></items>\r\n</SaveLoadTest.XmlPlainRecord>");
    XmlPlainRecord record = Filled<XmlPlainRecord>();
    EXPECT_TRUE(system.TryLoad(record));
    // Starts from defaults, not from the filled record: a successful load replaces absent fields
    // too, and the item without a label gets an empty one.
    XmlPlainRecord expected;
    expected.count = 5;
    expected.name = "  spaced  ";
    expected.items = {Inner{3, ""}};
    EXPECT_EQ(record, expected);
}

TEST(XmlLinesTest, SplitsAtEveryKindOfLineBreak) {
    // The pair \r\n counts as one break, so this text gives four lines and no empty one.
    EXPECT_THAT(Xml::SplitLines("a\nb\r\nc\rd"), ElementsAre("a", "b", "c", "d"));
    // An empty line in the middle is kept, but the final break does not open another line.
    EXPECT_THAT(Xml::SplitLines("a\n\nb\n"), ElementsAre("a", "", "b"));
    EXPECT_THAT(Xml::SplitLines(""), ElementsAre());
}

}  // namespace
