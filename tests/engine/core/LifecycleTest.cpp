// The lifecycle order across creation, activation, deactivation and destruction.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "tests/engine/core/CallLogFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Recorder components write "tag.callback" lines into the fixture's call log, and the tests
// compare that log with the exact order expected after creating, switching, destroying or stepping
// frames. Most tests clear the log after their setup, so only the calls under study remain. Other
// small components destroy their object or throw in mid-frame. The last part checks that an engine
// subsystem is made on first use and outlives the scene objects that use it.
class Recorder : public Component {
public:
    std::string tag = "R";
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    // The log is reached through a static call, since a component made by the engine has no
    // pointer to the fixture.
    void Record(const char* what) { NorixTest::CallLogFixture::Record(tag, what); }
};

class LifecycleTest : public NorixTest::CallLogFixture {
protected:
    // On an active object Awake and OnEnable run inside AddComponent, before the tag is set, and
    // are logged as "R". Tests that use other tags clear the log afterwards; on an inactive object
    // the later Awake already carries the given tag.
    Recorder* Add(SceneObject& object, const std::string& tag) {
        auto* recorder = object.AddComponent<Recorder>();
        recorder->tag = tag;
        return recorder;
    }
};

TEST_F(LifecycleTest, CreatedActiveComponentAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& object = CreateObject("a");
    calls.clear();
    object.AddComponent<Recorder>();
    EXPECT_THAT(calls, ElementsAre("R.Awake", "R.OnEnable"));
    calls.clear();
    StepFrames(2);
    // Start comes once, in the first frame only; the second frame has just the two updates.
    EXPECT_THAT(calls, ElementsAre("R.Start", "R.Update", "R.LateUpdate", "R.Update", "R.LateUpdate"));
}

// A frame runs in phases over all components, so what one Start sets up is ready for another
// component's first Update.
TEST_F(LifecycleTest, StartRunsForEveryComponentBeforeAnyUpdate) {
    Add(CreateObject("a"), "A");
    Add(CreateObject("b"), "B");
    calls.clear();
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivation) {
    auto& parent = CreateObject("parent");
    parent.SetActive(false);
    // The child itself is never switched off; its inactive parent alone holds back its Awake.
    auto& child = CreateObject("child", &parent.GetTransform());
    Add(child, "C");
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Both callbacks run inside SetActive, with no frame stepped in between.
    EXPECT_THAT(calls, ElementsAre("C.Awake", "C.OnEnable"));
}

TEST_F(LifecycleTest, DeactivationDisablesParentThenChildrenAndReactivationEnablesOnly) {
    auto& parent = CreateObject("parent");
    Add(parent, "P");
    auto& child = CreateObject("child", &parent.GetTransform());
    Add(child, "C");
    StepFrames(1);
    calls.clear();

    parent.SetActive(false);
    EXPECT_THAT(calls, ElementsAre("P.OnDisable", "C.OnDisable"));
    // The log is not cleared before this frame, so the same two entries again mean that the frame
    // added none.
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("P.OnDisable", "C.OnDisable"));  // no updates while inactive

    calls.clear();
    parent.SetActive(true);
    StepFrames(1);
    // Awake and Start are missing because they ran before the deactivation and are not repeated.
    EXPECT_THAT(calls, ElementsAre("P.OnEnable", "C.OnEnable", "P.Update", "C.Update", "P.LateUpdate",
                                   "C.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    auto& object = CreateObject("a");
    auto* recorder = Add(object, "R");
    // Awake has already run by now, so enabling later brings OnEnable and the Start still owed,
    // but no second Awake.
    recorder->SetEnabled(false);
    calls.clear();
    StepFrames(2);
    EXPECT_TRUE(calls.empty());
    recorder->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"));
}

// The whole hierarchy is disabled before any part of it gets OnDestroy, parents first, so no
// component is told of its end while another is still enabled.
TEST_F(LifecycleTest, DestroyTakesEffectAtOnceForTheWholeHierarchy) {
    auto& parent = CreateObject("parent");
    auto* p = Add(parent, "P");
    auto& child = CreateObject("child", &parent.GetTransform());
    auto* c = Add(child, "C");
    // Ref reads as null as soon as its target is destroyed, whereas the raw pointer c may be used
    // only until the frame ends.
    Ref<Recorder> parentRef(p);
    Ref<SceneObject> childRef(&child);
    StepFrames(1);
    calls.clear();

    Destroy(&parent);
    EXPECT_THAT(calls, ElementsAre("P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
    EXPECT_EQ(parentRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_TRUE(c->IsDestroyed());  // memory stays valid until the end of the frame

    calls.clear();
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GetEngine().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndSiblings) {
    auto& object = CreateObject("a");
    auto* first = Add(object, "A");
    Add(object, "B");
    StepFrames(1);
    calls.clear();
    Destroy(first);
    EXPECT_THAT(calls, ElementsAre("A.OnDisable", "A.OnDestroy"));
    calls.clear();
    // Only B is updated, without a new Start: losing a sibling does not restart it.
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("B.Update", "B.LateUpdate"));
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
}

// OnDestroy is paired with Awake; a component that never awoke has nothing to undo and hears
// nothing.
TEST_F(LifecycleTest, ComponentNeverAwokenGetsNoDestroyCallback) {
    auto& object = CreateObject("a");
    object.SetActive(false);
    Add(object, "R");
    Destroy(&object);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryLiveComponent) {
    Add(CreateObject("a"), "A");
    auto& inactive = CreateObject("b");
    Add(inactive, "B");
    // B awoke before its object went inactive, and pause and quit still reach it, unlike the frame
    // updates.
    inactive.SetActive(false);
    calls.clear();
    GetEngine().ApplicationPause(true);
    GetEngine().ApplicationPause(false);
    GetEngine().ApplicationQuit();
    EXPECT_THAT(calls, ElementsAre("A.Pause", "B.Pause", "A.Resume", "B.Resume", "A.Quit", "B.Quit"));
}

class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        // The object goes while its own Update is still running, which works because its memory
        // lasts until the end of the frame.
        Destroy(&GetSceneObject());
    }
};

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsSkippedFromThen) {
    auto& a = CreateObject("a");
    // Added before A so that its Update runs first. A has had its Start by then, but gets neither
    // Update nor LateUpdate.
    a.AddComponent<SelfDestroyer>();
    Add(a, "A");
    calls.clear();
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("A.Start", "A.OnDisable", "A.OnDestroy"));
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    // The throwing object is made first, so B's update comes after the exception and shows that
    // the loop went on.
    CreateObject("a").AddComponent<Thrower>();
    Add(CreateObject("b"), "B");
    calls.clear();
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains(LogLevel::Exception, "boom"));
    EXPECT_THAT(calls, ElementsAre("B.Start", "B.Update", "B.LateUpdate"));
}

TEST_F(LifecycleTest, FindFirstComponentWalksScenesInLoadOrderAndSkipsInactive) {
    Scene& second = GetEngine().CreateScene("second");
    auto& later = GetEngine().CreateObject("later", second);
    auto* inSecond = Add(later, "S");
    auto& inactive = CreateObject("inactive");
    Add(inactive, "I");
    inactive.SetActive(false);
    // The inactive object's scene comes earlier in the order, but it is passed over unless true is
    // given, which then finds it ahead of the active one.
    EXPECT_EQ(GetEngine().FindFirstComponent<Recorder>(), inSecond);
    EXPECT_EQ(GetEngine().FindFirstComponent<Recorder>(true), inactive.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjectsButNotPersistentOnes) {
    Scene& level = GetEngine().CreateScene("level");
    auto& kept = GetEngine().CreateObject("kept", level);
    auto& dropped = GetEngine().CreateObject("dropped", level);
    // This moves the object into the persistent scene, so unloading its former scene no longer
    // touches it.
    GetEngine().DontDestroyOnLoad(kept);
    Ref<SceneObject> keptRef(&kept), droppedRef(&dropped);
    GetEngine().UnloadScene(level);
    StepFrames(1);
    EXPECT_NE(keptRef, nullptr);
    EXPECT_EQ(droppedRef, nullptr);
    EXPECT_EQ(&keptRef->GetScene(), &GetEngine().PersistentScene());
}

}  // namespace

namespace {

// The engine builds Registry itself from an Engine& alone, so the log is reached through this
// pointer. It must point to a living vector for as long as an engine with a Registry exists.
std::vector<std::string>* g_subsystemLog = nullptr;

class Registry : public EngineSubsystem {
public:
    explicit Registry(Engine&) { g_subsystemLog->push_back("made"); }
    ~Registry() override { g_subsystemLog->push_back("gone"); }
    int uses = 0;
};

class Client : public Component {
public:
    void OnDestroy() override {
        // Runs while the engine is being torn down. Had the registry gone already, this call would
        // have no living one to count on.
        ++GetSceneObject().GetEngine().GetSubsystem<Registry>().uses;
        g_subsystemLog->push_back("client destroyed");
    }
};

TEST(EngineSubsystemTest, MadeOnceOnFirstUseAndOutlivesEverySceneObject) {
    std::vector<std::string> log;
    g_subsystemLog = &log;
    {
        Engine engine;
        // FindSubsystem only looks and makes nothing; GetSubsystem creates on the first call and
        // returns the same object afterwards.
        EXPECT_EQ(engine.FindSubsystem<Registry>(), nullptr);
        engine.CreateObject("client").AddComponent<Client>();
        Registry& first = engine.GetSubsystem<Registry>();
        EXPECT_EQ(&engine.GetSubsystem<Registry>(), &first);
    }
    // One "made" covers both GetSubsystem calls and the one from OnDestroy; "gone" comes last,
    // after the component.
    EXPECT_THAT(log, ElementsAre("made", "client destroyed", "gone"));
    g_subsystemLog = nullptr;
}

}  // namespace
