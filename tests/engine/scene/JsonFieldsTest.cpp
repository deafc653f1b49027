// The JSON forms of records (key order, numbers, vectors, nesting) and the reader's handling of bad input.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"

using namespace Norix;

namespace {

// Checks how records are written to JSON and read back, including what happens on bad input. Each
// record lists its fields once in VisitFields, and both ToJson and FromJson work through that one
// method, so keys and their order are set in a single place. The writer tests compare exact text,
// the round-trip test sends a full record through both directions, and the reader tests feed in
// partial, wrong, very deep and cut-off text.
enum class DropKind { Tree = 0, Cactus = 1, Rock = 7 };

// Tests fill this record by position, as in Dropped{kind, position, cost}, so the order of the
// members matters. The JSON names come from the strings given to Field, not from the member names.
struct Dropped {
    DropKind type = DropKind::Tree;
    Vec3 position{0, 0, 0};
    std::int32_t cost = 0;
    void VisitFields(FieldVisitor& v) {
        Field(v, "type", type);
        Field(v, "position", position);
        Field(v, "cost", cost);
    }
};

struct Levels {
    std::int32_t ring = 0;
    float amount = 1.0f;
    void VisitFields(FieldVisitor& v) {
        Field(v, "ring", ring);
        Field(v, "amount", amount);
    }
};

// Fields are deliberately not in alphabetical order: the output must keep this order.
struct Progress {
    std::int32_t level = 1;
    std::int32_t coins = 0;
    std::vector<std::int32_t> steps;
    std::vector<Dropped> dropped;
    Levels levels;
    float ratio = 0.1f;
    double precise = 0.1;
    // A 64-bit field, for values that a 32-bit integer would cut off.
    std::int64_t big = 0;
    bool done = false;
    std::string label = "a";
    Vec2 uv{0.5f, 0.25f};
    Quat turn{1, 0, 0, 0};
    Color tint{1, 0.5f, 0, 1};
    Vec4 extra{1, 2, 3, 4};
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // is a case of its own among the vectors.
    std::vector<bool> flags;
    void VisitFields(FieldVisitor& v) {
        Field(v, "level", level);
        Field(v, "coins", coins);
        Field(v, "steps", steps);
        Field(v, "dropped", dropped);
        Field(v, "levels", levels);
        Field(v, "ratio", ratio);
        Field(v, "precise", precise);
        Field(v, "big", big);
        Field(v, "done", done);
        Field(v, "label", label);
        Field(v, "uv", uv);
        Field(v, "turn", turn);
        Field(v, "tint", tint);
        Field(v, "extra", extra);
        Field(v, "flags", flags);
    }
};

struct Floats {
    float value = 0;
    void VisitFields(FieldVisitor& v) { Field(v, "value", value); }
};

TEST(JsonFieldWriterTest, WritesKeysInVisitOrderWithIntegersEnumsVectorsAndShortestFloats) {
    Progress record;
    record.level = 7;
    record.coins = -3;
    record.steps = {0, 2, 5};
    // Rock is written as its value 7, not as its place in the enum, which would be 2.
    record.dropped = {Dropped{DropKind::Rock, Vec3(1.5f, -2, 0.1f), 12}};
    record.levels = Levels{3, 1.1f};
    // Above 4294967295, the largest unsigned 32-bit value, so any narrowing on the way would show
    // in the text.
    record.big = 5000000000LL;
    record.done = true;
    record.flags = {true, false};
    record.turn = Quat(1, 0, 0, 0);  // w first in the constructor

    // Whole floats keep a ".0", which sets them apart from integers. The quaternion is written x,
    // y, z, w although its constructor takes w first. Fields left at their defaults, such as ratio
    // and label, are written too.
    EXPECT_EQ(ToJson(record),
              R"({"level":7,"coins":-3,"steps":[0,2,5],)"
              R"("dropped":[{"type":7,"position":{"x":1.5,"y":-2.0,"z":0.1},"cost":12}],)"
              R"("levels":{"ring":3,"amount":1.1},"ratio":0.1,"precise":0.1,"big":5000000000,"done":true,)"
              R"("label":"a","uv":{"x":0.5,"y":0.25},"turn":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
              R"("tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"extra":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
              R"("flags":[true,false]})");
}

TEST(JsonFieldWriterTest, IndentPrettyPrintsTheSameContent) {
    Levels record{2, 0.5f};
    EXPECT_EQ(ToJson(record, 2), "{\n  \"ring\": 2,\n  \"amount\": 0.5\n}");
}

TEST(JsonFieldWriterTest, SinglePrecisionValuesUseTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The cases cover fractions with no exact binary form, a value that needs eight digits (one
    // third), 2 to the power 24, a small number in exponent form and the largest finite float.
    const Case cases[] = {
        {0.1f, R"({"value":0.1})"},
        {1.5f, R"({"value":1.5})"},
        {-0.3f, R"({"value":-0.3})"},
        {1.0f / 3.0f, R"({"value":0.33333334})"},
        {16777216.0f, R"({"value":16777216.0})"},
        {1e-7f, R"({"value":1e-07})"},
        {3.4028235e38f, R"({"value":3.4028235e+38})"},
    };
    for (const Case& c : cases) {
        Floats record{c.value};
        const std::string text = ToJson(record);
        EXPECT_EQ(text, c.text);
        Floats back{0};
        ASSERT_TRUE(FromJson(text, back));
        // Compared exactly, not within a tolerance: the short text has to give back the very same
        // float.
        EXPECT_EQ(back.value, c.value) << text;
    }
}

TEST(JsonFieldRoundTripTest, ReadsBackEveryFieldKind) {
    Progress written;
    written.level = 16;
    written.coins = 123456;
    written.steps = {1, 0, 3};
    written.dropped = {Dropped{DropKind::Cactus, Vec3(0.1f, 0.2f, 0.3f), 4}, Dropped{DropKind::Tree, Vec3(), 0}};
    written.levels = Levels{5, 2.25f};
    written.ratio = 0.7f;
    // Needs full double precision; passing through a float would lose digits and fail the exact
    // comparison below.
    written.precise = 1.0 / 3.0;
    written.big = -9000000000LL;
    written.done = true;
    // Holds a letter outside ASCII and quotes that must be escaped in the text.
    written.label = "Zoë \"quoted\"";
    written.uv = Vec2(3, 4);
    written.turn = QuatFromEuler(Vec3(0, 90, 0));
    written.tint = Color{0.2f, 0.4f, 0.6f, 0.8f};
    written.flags = {false, true, true};

    Progress read;
    std::string error;
    ASSERT_TRUE(FromJson(ToJson(written), read, &error)) << error;
    // Comparing the two texts covers all visited fields at once. The checks that follow look at
    // the values directly, since a field lost in the same way on both sides could still give equal
    // texts.
    EXPECT_EQ(ToJson(read), ToJson(written));
    EXPECT_EQ(read.dropped[0].type, DropKind::Cactus);
    EXPECT_EQ(read.dropped[0].position, Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(read.precise, 1.0 / 3.0);
    EXPECT_EQ(read.label, written.label);
    EXPECT_EQ(read.flags, written.flags);
}

TEST(JsonFieldReaderTest, AbsentFieldsKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    Progress read;
    // Set to something other than the default, to show that a field absent from the text is left
    // alone, not reset.
    read.steps = {9};
    ASSERT_TRUE(FromJson(R"({"coins":5,"levels":{"amount":2},"uv":{"y":8},"unknown":[1,2]})", read));
    EXPECT_EQ(read.level, 1);
    EXPECT_EQ(read.coins, 5);
    EXPECT_EQ(read.steps, std::vector<std::int32_t>{9});
    EXPECT_EQ(read.levels.ring, 0);
    EXPECT_EQ(read.levels.amount, 2.0f);
    // Absence counts within nested values as well: only y is given, so x keeps its default 0.5.
    EXPECT_EQ(read.uv, Vec2(0.5f, 8.0f));
    EXPECT_EQ(read.ratio, 0.1f);
}

TEST(JsonFieldReaderTest, WholeNumbersWithAFractionPartReadAsIntegers) {
    Progress read;
    // Both numbers are in floating-point notation but have whole values, so they are accepted. A
    // value such as 7.5 is refused, as the bad-input cases show.
    ASSERT_TRUE(FromJson(R"({"level":3.0,"big":-2e3})", read));
    EXPECT_EQ(read.level, 3);
    EXPECT_EQ(read.big, -2000);
}

TEST(JsonFieldReaderTest, NullFloatReadsAsNotANumberAsTheWriterWritesIt) {
    Floats record{std::numeric_limits<float>::quiet_NaN()};
    const std::string text = ToJson(record);
    EXPECT_EQ(text, R"({"value":null})");
    // Starts at 1, so that a NaN afterwards can only have come from reading the null.
    Floats back{1};
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_TRUE(std::isnan(back.value));
}

TEST(JsonFieldReaderTest, BadInputFailsWithTheFieldPathAndLeavesTheRecordUnchanged) {
    struct Case {
        const char* text;
        const char* error;  // a part of the message
    };
    // Paths join names with dots and put array positions in brackets, as in dropped[0].position.y.
    // The range cases sit close to the limits: 2147483648 is one above the largest 32-bit integer,
    // and 9.3e18 is just above the 64-bit limit of about 9.22e18. 1e39 is too large for a float
    // and fails at its field, whereas 1e400 is too large even for a double and fails while
    // parsing.
    const Case cases[] = {
        {R"({"level":"7"})", "level: expected an integer, found a string"},
        {R"({"level":7.5})", "level: expected an integer, found a fractional number"},
        {R"({"level":2147483648})", "level: integer out of range"},
        {R"({"level":-2147483649})", "level: integer out of range"},
        {R"({"level":1e300})", "level: integer out of range"},
        {R"({"big":18446744073709551615})", "big: integer out of range"},
        {R"({"big":9.3e18})", "big: integer out of range"},
        {R"({"level":true})", "level: expected an integer, found a boolean"},
        {R"({"level":null})", "level: expected an integer, found null"},
        {R"({"ratio":"0.1"})", "ratio: expected a number, found a string"},
        {R"({"ratio":1e39})", "ratio: number out of range for a single-precision value"},
        {R"({"ratio":-3.4028236e38})", "ratio: number out of range for a single-precision value"},
        {R"({"done":1})", "done: expected a boolean, found an integer"},
        {R"({"label":5})", "label: expected a string, found an integer"},
        {R"({"steps":{"a":1}})", "steps: expected an array, found an object"},
        {R"({"steps":[1,"x"]})", "steps[1]: expected an integer, found a string"},
        {R"({"dropped":[{"position":{"x":1,"y":"up"}}]})", "dropped[0].position.y: expected a number"},
        {R"({"dropped":[5]})", "dropped[0]: expected an object, found an integer"},
        {R"({"levels":[]})", "levels: expected an object, found an array"},
        {R"({"uv":[1,2]})", "uv: expected an object, found an array"},
        {R"({"tint":{"a":"opaque"}})", "tint.a: expected a number, found a string"},
        {R"({"flags":[true,0]})", "flags[1]: expected a boolean"},
        {R"([1,2,3])", "expected an object, found an array"},
        {R"("text")", "expected an object, found a string"},
        {R"({"level":7,"coins":)", "invalid JSON: parse error"},
        {R"({"level":7)", "invalid JSON: parse error"},
        {"", "invalid JSON: parse error"},
        {"{\"label\":\"\xff\xfe\"}", "invalid JSON: parse error"},
        {R"({"level":1e400})", "invalid JSON: number overflow"},
        {"\x00{}", "invalid JSON: parse error"},
    };
    for (const Case& c : cases) {
        Progress read;
        // Both values differ from the defaults, so a record that was reset would be noticed as
        // well as one that was partly filled. For instance, [1,"x"] fails after one good element,
        // and steps must still be {9}.
        read.level = 42;
        read.steps = {9};
        std::string error;
        EXPECT_FALSE(FromJson(c.text, read, &error)) << c.text;
        EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.text;
        EXPECT_EQ(read.level, 42) << c.text;
        EXPECT_EQ(read.steps, std::vector<std::int32_t>{9}) << c.text;
    }
}

TEST(JsonFieldReaderTest, DeepNestingNeverCrashes) {
    // Enough levels that code using a stack frame for each of them could run out of stack.
    const int depth = 100000;
    std::string deepObjects;
    for (int i = 0; i < depth; ++i)
        deepObjects += "{\"a\":";
    deepObjects += "1" + std::string(depth, '}');
    Progress read;
    EXPECT_TRUE(FromJson(deepObjects, read));  // unknown keys, however deep, are ignored

    std::string error;
    // The outer bracket is the steps array itself, so its first element is already an array where
    // an integer belongs. The error names that first level, however deep the rest goes.
    const std::string deepArrays = "{\"steps\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    EXPECT_FALSE(FromJson(deepArrays, read, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("steps[0]: expected an integer, found an array"));
    // This text has the same wrong element but is also never closed, and the syntax error is the
    // one reported.
    const std::string unclosed = "{\"steps\":" + std::string(depth, '[');
    EXPECT_FALSE(FromJson(unclosed, read, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("invalid JSON"));
}

TEST(JsonFieldReaderTest, EveryTruncationOfAValidRecordFailsCleanly) {
    Progress written;
    written.steps = {1, 2};
    written.dropped = {Dropped{DropKind::Cactus, Vec3(1, 2, 3), 4}};
    const std::string text = ToJson(written);
    // Each proper prefix lacks at least the final brace, so none of them is a complete object,
    // from the empty text at length 0 onwards.
    for (std::size_t length = 0; length < text.size(); ++length) {
        Progress read;
        // The view ends in the middle of a longer string, so the reader has to keep to the given
        // length; reading on would find the rest of the valid record.
        EXPECT_FALSE(FromJson(std::string_view(text).substr(0, length), read)) << length;
    }
}

}  // namespace
