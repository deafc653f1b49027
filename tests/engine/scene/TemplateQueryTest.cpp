// Asking a template what it carries and what its components would hold, without instantiating it.
#include <gmock/gmock.h>

#include <vector>

#include "engine/scene/Template.h"
#include "tests/engine/scene/SceneFixtures.h"

using namespace Norix;
using namespace SceneFixtures;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks two kinds of query on a Template: what its root carries, and what a component would hold
// once built. Templates come either from fixture files through Loaded() or from inline JSON
// through Made(), which keeps them alive for the rest of the test. Root queries look at the root
// and at the template it is an instance of, but not at children, while ReadComponent also searches
// children and hands the component it finds to a callback. The log and the engine are then
// inspected to show that failures are reported and that no component stays behind. A parameterized
// suite covers FromText, which reports bad text by throwing DataFileError.
struct Unrelated : Component {};

class TemplateQueryTest : public SceneTest {
protected:
    Template& Loaded(const char* path) {
        Template* found = Assets().LoadTemplate(path);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A template from text, kept for the test.
    Template& Made(const char* text) {
        // The running count gives each text its own path: the first is "templates/made0.json", the
        // next "templates/made1.json".
        made_.push_back(Template::FromText("templates/made" + std::to_string(made_.size()) + ".json", text));
        return *made_.back();
    }

private:
    // Held by pointer so that references returned by Made() stay valid when a later Made() makes
    // the vector grow.
    std::vector<std::unique_ptr<Template>> made_;
};

TEST_F(TemplateQueryTest, ARootCarriesItsOwnComponentsClassesAndTheirBases) {
    const Template& crate = Loaded("templates/crate.json");  // root: Crate; child "lid": Crate, Follower
    const Template& big = Made(R"({"components": [{"type": "SceneFixtures.BigCrate"}]})");
    // The only Crate sits on a child, so both root queries on this template must come back empty.
    const Template& empty = Made(R"({"name": "Empty", "children": [{"components": [
        {"type": "SceneFixtures.Crate"}]}]})");

    EXPECT_TRUE(crate.RootCarries<Crate>());
    EXPECT_TRUE(crate.RootCarries<Component>());
    EXPECT_FALSE(crate.RootCarries<BigCrate>());
    EXPECT_FALSE(crate.RootCarries<Follower>());  // only on a child
    EXPECT_FALSE(crate.RootCarries<Unrelated>());
    EXPECT_TRUE(big.RootCarries<Crate>());  // a subclass counts
    EXPECT_TRUE(big.RootCarries<BigCrate>());
    EXPECT_FALSE(empty.RootCarries<Crate>());
    EXPECT_THAT(empty.RootComponentTypes(), IsEmpty());
}

TEST_F(TemplateQueryTest, ARootThatIsAnInstanceCarriesItsTemplatesComponentsFirst) {
    // The file supplies Crate and the instance adds Follower, so the order checked below is
    // inherited components first, then added ones.
    const Template& instance = Made(R"({"template": "templates/crate.json",
        "components": [{"type": "SceneFixtures.Follower"}]})");
    EXPECT_THAT(instance.RootComponentTypes(), ElementsAre("SceneFixtures.Crate", "SceneFixtures.Follower"));
    EXPECT_TRUE(instance.RootCarries<Crate>());
    EXPECT_TRUE(instance.RootCarries<Follower>());

    // A template that refers to a file that is not there can still be made and queried: the answer
    // is false, and the cause goes to the error log.
    const Template& missing = Made(R"({"template": "templates/none.json"})");
    EXPECT_FALSE(missing.RootCarries<Crate>());
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, R"(Data file "templates/none.json": file not found)"));
}

TEST_F(TemplateQueryTest, ATemplateIsFoundByTheClassOfAComponentItsRootCarries) {
    Template& crate = Loaded("templates/crate.json");
    Template& big = Made(R"({"components": [{"type": "SceneFixtures.BigCrate"}]})");
    Template& follower = Made(R"({"components": [{"type": "SceneFixtures.Follower"}]})");
    Template& gone = Made(R"({"components": [{"type": "SceneFixtures.Follower"}]})");
    // The null entry and the destroyed one stand before the live ones, so the searches below have
    // to step over both. Since `gone` also carries a Follower, a search that failed to skip it
    // would not arrive at `follower`.
    const std::vector<Ref<Template>> screens{nullptr, &gone, &crate, &big, &follower};
    Destroy(&gone);

    EXPECT_EQ(FindTemplateCarrying<BigCrate>(screens), &big);
    EXPECT_EQ(FindTemplateCarrying<Crate>(screens), &crate);  // the first that matches
    EXPECT_EQ(FindTemplateCarrying<Follower>(screens), &follower);
    EXPECT_EQ(FindTemplateCarrying<Unrelated>(screens), nullptr);
    EXPECT_EQ(FindTemplateCarrying<Crate>({}), nullptr);
}

TEST_F(TemplateQueryTest, ReadComponentSeesTheRootFirstThenChildrenWithReferencesBound) {
    const Template& crate = Loaded("templates/crate.json");
    std::vector<std::string> labels;
    // Both the root and the lid have a Crate, yet the callback runs once, for the root's; hence
    // the single label checked below.
    EXPECT_TRUE(crate.ReadComponent<Crate>([&](const Crate& c) { labels.push_back(c.label); }));
    std::string followed;
    // Follower exists only on the lid, so the search goes down to the child. Its target must
    // already point at a built Crate when the callback runs, otherwise there would be no label to
    // read.
    EXPECT_TRUE(crate.ReadComponent<Follower>([&](const Follower& f) { followed = f.target->label; }));

    EXPECT_THAT(labels, ElementsAre("crate body"));
    EXPECT_EQ(followed, "crate body");
    EXPECT_THAT(calls, IsEmpty()) << "nothing wakes";
    EXPECT_EQ(GetEngine().FindFirstComponent<Crate>(true), nullptr) << "nothing stays";
}

TEST_F(TemplateQueryTest, ReadComponentAppliesAnInstancesOverrides) {
    // The override is aimed at the lid and the BigCrate is an extra child. Reading BigCrate must
    // therefore give "extra" with 0 coins, untouched by the lid's label and its 4 coins.
    const Template& instance = Made(R"({"template": "templates/crate.json", "overrides": [
        {"target": "lid", "type": "SceneFixtures.Crate", "fields": {"label": "new lid", "coins": 4}}],
        "children": [{"components": [{"type": "SceneFixtures.BigCrate", "fields": {"label": "extra"}}]}]})");
    std::vector<std::string> seen;
    // Taking the base class lets one callback serve both the BigCrate and the Crate read.
    const auto note = [&](const Crate& c) { seen.push_back(c.label + " " + std::to_string(c.coins)); };
    EXPECT_TRUE(instance.ReadComponent<BigCrate>(note));
    // Here the instance is itself a child, and its override names no target, so it lands on the
    // instance's root. Only coins changes to 7; the label "crate body" still comes from the file.
    EXPECT_TRUE(Made(R"({"children": [{"template": "templates/crate.json", "overrides": [
        {"type": "SceneFixtures.Crate", "fields": {"coins": 7}}]}]})").ReadComponent<Crate>(note));
    EXPECT_THAT(seen, ElementsAre("extra 0", "crate body 7"));
}

TEST_F(TemplateQueryTest, ReadComponentIsFalseWithoutSuchAComponentOrWhenTheTemplateCannotBeBuilt) {
    int reads = 0;
    const auto count = [&](const Follower&) { ++reads; };
    // Not finding the component is an ordinary answer: false, with nothing written to the error
    // log.
    EXPECT_FALSE(Made(R"({"components": [{"type": "SceneFixtures.Crate"}]})").ReadComponent<Follower>(count));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);

    // A field of the wrong type stops the build, so ReadComponent returns false without running
    // the callback. The log entry names the file, the object and the field, which is what someone
    // editing the data needs to find the mistake.
    EXPECT_FALSE(Loaded("templates/broken.json").ReadComponent<Crate>([&](const Crate&) { ++reads; }));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, R"(Data file "templates/broken.json", object "root", )"
                                                 R"(field "SceneFixtures.Crate.weight": expected a number, )"
                                                 "found an array"));
    // Both callbacks add to this counter, so zero covers the missing component as well as the
    // failed build.
    EXPECT_EQ(reads, 0);
    // A build that fails part way must not leave a Crate in the engine either.
    EXPECT_EQ(GetEngine().FindFirstComponent<Crate>(true), nullptr);
}

// One rejected input: `name` becomes the test's suffix, `text` is what gets parsed, and `problem`
// need only be a part of the reported message.
struct BadText {
    const char* name;
    const char* text;
    const char* problem;
};

class TemplateTextTest : public SceneTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(TemplateTextTest, ATemplateFromTextThatIsNotAnObjectDescriptionIsADataFileError) {
    try {
        Template::FromText("templates/bad.json", GetParam().text);
        // Reached only if FromText returns normally; without it a missing exception would let the
        // test pass.
        FAIL() << "no error";
    } catch (const DataFileError& failure) {
        EXPECT_EQ(failure.File(), "templates/bad.json");
        EXPECT_THAT(failure.Problem(), ::testing::HasSubstr(GetParam().problem));
    }
}

// The two texts fail at different stages: the first breaks off after the colon and is not JSON,
// the second is valid JSON whose top level is an array. The names go into the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, TemplateTextTest,
                         ::testing::Values(BadText{"NotJson", R"({"name": )", "invalid JSON"},
                                           BadText{"AnArray", "[1, 2]", "must be an object description"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
