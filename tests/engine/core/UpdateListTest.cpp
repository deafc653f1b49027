// Which components get Update and LateUpdate each frame, and in what order when callbacks create, destroy,
// enable, disable or switch off components while a pass is under way.
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/Engine.h"
#include "tests/engine/core/CallLogFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

using NorixTest::CallLogFixture;

void Record(const std::string& tag, const char* what) { CallLogFixture::Record(tag, what); }

// Records its per-frame callbacks and runs a scripted action in its Update.
class Ticker : public Component {
public:
    std::string tag = "T";
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    void Start() override {
        Record(tag, "Start");
        if (onStart) onStart();
    }
    void Update() override {
        Record(tag, "Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record(tag, "LateUpdate"); }
};

// The ways a class can come to have (or not have) per-frame work.
class Holder : public Component {
public:
    int value = 0;
};
class InheritsUpdate : public Ticker {};
class LateOnly : public Component {
public:
    void LateUpdate() override { Record("L", "LateUpdate"); }
};
class HiddenUpdate : public Component {
private:
    void Update() override { Record("H", "Update"); }
};

class UpdateListTest : public CallLogFixture {
protected:
    Ticker* AddTicker(const std::string& tag) {
        auto* ticker = CreateObject(tag).AddComponent<Ticker>();
        ticker->tag = tag;
        return ticker;
    }
    // Four started tickers A to D, and the call record cleared.
    std::vector<Ticker*> FourStarted() {
        std::vector<Ticker*> tickers{AddTicker("A"), AddTicker("B"), AddTicker("C"), AddTicker("D")};
        StepFrames(1);
        calls.clear();
        return tickers;
    }
    std::vector<std::string> Updates() const {
        std::vector<std::string> updates;
        for (const std::string& call : calls) {
            if (call.ends_with(".Update")) updates.push_back(call.substr(0, call.size() - 7));
        }
        return updates;
    }
};

TEST_F(UpdateListTest, OnlyClassesWithPerFrameWorkAreCalledAndCounted) {
    CreateObject("holder").AddComponent<Holder>();
    CreateObject("inherits").AddComponent<InheritsUpdate>()->tag = "I";
    CreateObject("late").AddComponent<LateOnly>();
    CreateObject("hidden").AddComponent<HiddenUpdate>();
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("I.Start", "I.Update", "H.Update", "I.LateUpdate", "L.LateUpdate"));
    // The holder and the late-only class cost nothing in the Update pass.
    EXPECT_EQ(GetEngine().UpdatingCount(), 2u);
}

TEST_F(UpdateListTest, UpdatingCountFollowsStartEnableAndActivation) {
    Ticker* ticker = AddTicker("A");
    EXPECT_EQ(GetEngine().UpdatingCount(), 0u);  // not started yet
    StepFrames(1);
    EXPECT_EQ(GetEngine().UpdatingCount(), 1u);
    ticker->SetEnabled(false);
    EXPECT_EQ(GetEngine().UpdatingCount(), 0u);
    ticker->SetEnabled(true);
    ticker->GetSceneObject().SetActive(false);
    EXPECT_EQ(GetEngine().UpdatingCount(), 0u);
    ticker->GetSceneObject().SetActive(true);
    EXPECT_EQ(GetEngine().UpdatingCount(), 1u);
    Destroy(ticker);
    EXPECT_EQ(GetEngine().UpdatingCount(), 0u);
}

TEST_F(UpdateListTest, DestroyedAheadIsSkippedAndCreatedDuringThePassWaitsForTheNextFrame) {
    auto tickers = FourStarted();
    tickers[0]->onUpdate = [&] {
        Destroy(&tickers[2]->GetSceneObject());
        AddTicker("E");
    };
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("A", "B", "D"));
    calls.clear();
    tickers[0]->onUpdate = nullptr;
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("E.Start", "A.Update", "B.Update", "D.Update", "E.Update", "A.LateUpdate",
                                   "B.LateUpdate", "D.LateUpdate", "E.LateUpdate"));
}

TEST_F(UpdateListTest, EnabledAheadRunsInItsTurnAndEnabledBehindWaits) {
    auto tickers = FourStarted();
    tickers[0]->SetEnabled(false);
    tickers[3]->SetEnabled(false);
    // C brings back A (already passed) and D (still to come).
    tickers[2]->onUpdate = [&] {
        tickers[0]->SetEnabled(true);
        tickers[3]->SetEnabled(true);
    };
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("B", "C", "D"));
    calls.clear();
    tickers[2]->onUpdate = nullptr;
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("A", "B", "C", "D"));
}

TEST_F(UpdateListTest, ComponentLeavingAndRejoiningInItsOwnUpdateIsCalledOnce) {
    auto tickers = FourStarted();
    tickers[1]->onUpdate = [&] {
        tickers[1]->SetEnabled(false);
        tickers[1]->SetEnabled(true);
        tickers[0]->SetEnabled(false);  // behind: leaves without disturbing the walk
    };
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("A", "B", "C", "D"));
    EXPECT_THAT(calls, testing::Contains("B.LateUpdate"));
    EXPECT_THAT(calls, testing::Not(testing::Contains("A.LateUpdate")));
}

TEST_F(UpdateListTest, SwitchedOffComponentSkipsBothPassesAndRejoinsInCreationOrder) {
    auto tickers = FourStarted();
    tickers[1]->onUpdate = [&] { tickers[1]->SetUpdating(false); };
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("A.Update", "B.Update", "C.Update", "D.Update", "A.LateUpdate", "C.LateUpdate",
                                   "D.LateUpdate"));
    calls.clear();
    StepFrames(2);
    EXPECT_THAT(Updates(), ElementsAre("A", "C", "D", "A", "C", "D"));
    EXPECT_EQ(GetEngine().UpdatingCount(), 3u);

    // Switching off survives disabling and enabling; only switching back on brings it back, in its place.
    tickers[1]->onUpdate = nullptr;
    tickers[1]->SetEnabled(false);
    tickers[1]->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("A", "C", "D", "A", "C", "D", "A", "C", "D"));
    calls.clear();
    tickers[1]->SetUpdating(true);
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("A", "B", "C", "D"));
    EXPECT_TRUE(tickers[1]->Updating());
}

TEST_F(UpdateListTest, StartPassTakesComponentsEnabledAheadButNotOnesMadeDuringIt) {
    Ticker* a = AddTicker("A");
    Ticker* b = AddTicker("B");
    Ticker* c = AddTicker("C");
    c->SetEnabled(false);
    a->onStart = [&] {
        c->SetEnabled(true);
        b->SetEnabled(false);
        AddTicker("D");
    };
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("A.Start", "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"));
    calls.clear();
    b->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(Updates(), ElementsAre("A", "B", "C", "D"));
    EXPECT_THAT(calls, testing::IsSupersetOf({"B.Start", "D.Start"}));
}

TEST_F(UpdateListTest, SwitchedOffBeforeStartStillStartsButNeverUpdates) {
    Ticker* ticker = AddTicker("A");
    ticker->SetUpdating(false);
    StepFrames(2);
    EXPECT_THAT(calls, ElementsAre("A.Start"));
}

// Only ever handed over as a plain Component, so the engine never sees its class at compile time.
class HandedOver : public Component {
public:
    void Update() override { Record("O", "Update"); }
};

TEST_F(UpdateListTest, ComponentHandedOverWithoutItsClassIsStillUpdated) {
    std::unique_ptr<Component> made = std::make_unique<HandedOver>();
    CreateObject("made").AddComponent(std::move(made));
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("O.Update"));
}

}  // namespace
