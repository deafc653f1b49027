// The pooler as the level uses it: filling, handing out in order, taking back, and refusing bad returns.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "pool/IPooledObject.h"
#include "pool/ObjectPooler.h"
#include "tests/pool/PoolFixture.h"

using namespace ObjectPool;
using Norix::LogLevel;
using Norix::SceneObject;

namespace {

// Exercises ObjectPooler directly, with small configurations whose results can be counted. A
// pooler fills its queues when it starts, GetObject takes the oldest copy or makes a new one, and
// TrySendToPool puts a copy back at the end, choosing the queue by the kind on the copy's
// IPooledObject marker. Bad input is answered with null or false and a log entry, so the tests
// check the message along with the state of the queue. The captured warning contexts tell which
// object a warning was about.
class ObjectPoolerTest : public PoolTest::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        trunk = &MakeTemplate("Trunk");
        particles = &MakeTemplate("Particles");
    }

    // The copies waiting under a container, in the order they were made.
    static std::vector<SceneObject*> ChildrenOf(const Norix::Transform& container) {
        // Right after filling, the child order is also the queue order, and the tests on serving
        // order rely on that. The pointers are snapshots and don't follow later changes.
        std::vector<SceneObject*> children;
        for (Norix::Transform* child : container.Children())
            children.push_back(&child->GetSceneObject());
        return children;
    }

    Norix::Template* trunk = nullptr;
    Norix::Template* particles = nullptr;
};

TEST_F(ObjectPoolerTest, FillMakesANamedContainerPerKindWithInactiveTypedCopies) {
    // The position is not zero, so a container placed at the world origin would be noticed.
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 3),
                               ObjectInfo(PolledObjectType::DestructingParticles, particles, 2)},
                              Norix::Vec3(4.0f, 0.0f, -2.0f));

    const Norix::Transform& own = pooler.GetTransform();
    ASSERT_EQ(own.ChildCount(), 2u);
    const struct {
        const char* name;
        PolledObjectType type;
        std::size_t copies;
    } expected[] = {{"Trunk1Pool", PolledObjectType::Trunk1, 3},
                    {"DestructingParticlesPool", PolledObjectType::DestructingParticles, 2}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Norix::Transform& container = own.Child(i);
        EXPECT_EQ(container.GetSceneObject().Name(), expected[i].name);
        EXPECT_EQ(container.Position(), Norix::Vec3(4.0f, 0.0f, -2.0f));
        const auto copies = ChildrenOf(container);
        ASSERT_EQ(copies.size(), expected[i].copies) << expected[i].name;
        for (SceneObject* copy : copies) {
            EXPECT_FALSE(copy->ActiveSelf());
            // The marker is what TrySendToPool later reads to find the right queue. A copy without
            // it could never be returned.
            ASSERT_NE(copy->GetComponent<IPooledObject>(), nullptr);
            EXPECT_EQ(copy->GetComponent<IPooledObject>()->Type(), expected[i].type);
        }
        EXPECT_EQ(pooler.FindPool(expected[i].type)->Objects().size(), expected[i].copies);
    }
}

TEST_F(ObjectPoolerTest, TemplateThatCarriesTheMarkerKeepsOneRetypedToItsKind) {
    // The template's marker says kind 7, but the configuration line says Trunk2. The line wins,
    // and the existing marker is changed rather than a second one added, which would make the
    // copy's kind ambiguous.
    auto& marked = MakeTemplate(
        "Marked", Norix::Json::array({{{"type", "ObjectPool.IPooledObject"}, {"fields", {{"type", 7}}}}}));
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk2, &marked, 1)});

    SceneObject* copy = pooler.GetObject(PolledObjectType::Trunk2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponents<IPooledObject>().size(), 1u);
    EXPECT_EQ(copy->GetComponent<IPooledObject>()->Type(), PolledObjectType::Trunk2);
}

TEST_F(ObjectPoolerTest, RequestsServeQueuedCopiesOldestFirstThenMakeNewOnes) {
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 3)});
    const Norix::Transform& container = pooler.GetTransform().Child(0);
    const auto made = ChildrenOf(container);

    std::vector<SceneObject*> served;
    // Four requests against three waiting copies: the first three empty the queue and the fourth
    // forces a new copy.
    for (int i = 0; i < 4; ++i)
        served.push_back(pooler.GetObject(PolledObjectType::Trunk1));

    EXPECT_THAT(std::vector<SceneObject*>(served.begin(), served.begin() + 3),
                ::testing::ElementsAreArray(made));
    ASSERT_NE(served[3], nullptr);
    // The extra copy must be none of the three already handed out, since two users would then
    // share one object. It goes under the same container as the others.
    EXPECT_THAT(made, ::testing::Not(::testing::Contains(served[3])));
    EXPECT_EQ(served[3]->GetTransform().Parent(), &container);
    for (SceneObject* copy : served)
        EXPECT_TRUE(copy->ActiveSelf());
    // The new copy is handed out at once and doesn't pass through the queue. It joins the queue
    // only when it is returned.
    EXPECT_TRUE(pooler.FindPool(PolledObjectType::Trunk1)->Objects().empty());
}

TEST_F(ObjectPoolerTest, ReturnedCopyIsDeactivatedAndQueuedBehindTheWaitingOnes) {
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 2)});
    SceneObject* first = pooler.GetObject(PolledObjectType::Trunk1);
    auto& elsewhere = CreateObject("Elsewhere");
    // Users may move a copy under another parent. Returning it leaves it there, so whoever takes
    // it next can't assume that it sits under the pool's container.
    first->GetTransform().SetParent(&elsewhere.GetTransform());

    EXPECT_TRUE(pooler.TrySendToPool(first));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &elsewhere.GetTransform());  // not moved back

    // After the return the queue holds the untouched copy and then first. The untouched one is
    // served next, and first comes only after it.
    SceneObject* second = pooler.GetObject(PolledObjectType::Trunk1);
    EXPECT_NE(second, first);
    EXPECT_EQ(pooler.GetObject(PolledObjectType::Trunk1), first);
}

TEST_F(ObjectPoolerTest, ReturningTheSameCopyTwiceQueuesItOnce) {
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 1)});
    SceneObject* copy = pooler.GetObject(PolledObjectType::Trunk1);

    EXPECT_TRUE(pooler.TrySendToPool(copy));
    // Queuing the copy a second time would later hand one object to two users, so the pooler
    // refuses and the queue stays at 1.
    EXPECT_FALSE(pooler.TrySendToPool(copy));

    EXPECT_EQ(pooler.FindPool(PolledObjectType::Trunk1)->Objects().size(), 1u);
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "The pool already contains the target."), 1u);
    EXPECT_THAT(warningContexts, ::testing::ElementsAre(copy));
}

TEST_F(ObjectPoolerTest, RefusedReturnsWarnAndChangeNothing) {
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 1)});
    auto& stranger = CreateObject("Stranger");
    auto& destroyed = CreateObject("Destroyed");
    destroyed.AddComponent<IPooledObject>();
    // The destroyed object did carry a marker, so its refusal is due to its being destroyed and
    // not to a missing component.
    Norix::Destroy(&destroyed);

    const struct {
        SceneObject* object;
        const char* warning;
        const Norix::Object* context;
    } cases[] = {
        {&stranger,
         "Norix.SceneObject has no interface ObjectPool.IPooledObject. The return to the pool failed.",
         &stranger},
        {nullptr, "Norix.SceneObject is null. The return to the pool failed.", nullptr},
        {&destroyed, "Norix.SceneObject is null. The return to the pool failed.", nullptr},
    };
    for (const auto& c : cases) {
        // Both captures are emptied for each case, because the checks below expect exactly one log
        // entry and one context.
        Logs().Clear();
        warningContexts.clear();
        EXPECT_FALSE(pooler.TrySendToPool(c.object)) << c.warning;
        const auto warnings = Logs().Entries();
        ASSERT_EQ(warnings.size(), 1u) << c.warning;
        EXPECT_EQ(warnings[0].level, LogLevel::Warning);
        EXPECT_EQ(warnings[0].message, c.warning);
        EXPECT_THAT(warningContexts, ::testing::ElementsAre(c.context));
    }
    // A refused object is not deactivated, and the one copy that was waiting is still the only one
    // in the queue.
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(pooler.FindPool(PolledObjectType::Trunk1)->Objects().size(), 1u);
}

TEST_F(ObjectPoolerTest, QueuedCopyDestroyedByOtherCodeIsReplacedByANewOne) {
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 2)});
    const auto made = ChildrenOf(pooler.GetTransform().Child(0));
    // This copy is at the front of the queue, so the very next request meets it.
    Norix::Destroy(made[0]);

    // The dead copy is replaced by a new one in its turn. The live copy behind it keeps its place
    // and is served by the following request.
    SceneObject* served = pooler.GetObject(PolledObjectType::Trunk1);
    ASSERT_TRUE(Norix::IsAlive(served));
    EXPECT_NE(served, made[0]);
    EXPECT_NE(served, made[1]);
    EXPECT_TRUE(served->ActiveSelf());
    EXPECT_EQ(pooler.GetObject(PolledObjectType::Trunk1), made[1]);
}

TEST_F(ObjectPoolerTest, KindWithoutAPoolIsRefusedWithAnErrorInsteadOfFailing) {
    auto& pooler = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 1)});

    // No configuration line names this kind, so there is no template to make a copy from. The
    // pooler gives null and logs an error.
    EXPECT_EQ(pooler.GetObject(PolledObjectType::TractorUpgradeEffect), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "There is no pool of TractorUpgradeEffect."));

    SceneObject* copy = pooler.GetObject(PolledObjectType::Trunk1);
    // The return goes by the marker's present kind and not by the pool that the copy came from.
    // Once it is retyped to Trunk3, which has no pool, the copy can't go back.
    copy->GetComponent<IPooledObject>()->SetType(PolledObjectType::Trunk3);
    EXPECT_FALSE(pooler.TrySendToPool(copy));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "There is no pool of Trunk3."));
}

TEST_F(ObjectPoolerTest, LaterLineOfAKindReplacesItsPoolButCopiesComeFromTheFirstLine) {
    // The two lines differ in template and count, so the checks can tell which line each result
    // comes from.
    auto& pooler = MakePooler(
        {ObjectInfo(PolledObjectType::Trunk1, trunk, 1), ObjectInfo(PolledObjectType::Trunk1, particles, 2)});

    // Both lines get a container, but FindPool leads only to the second, with its 2 copies. The
    // single copy of the first line is no longer in any queue that can be reached.
    ASSERT_EQ(pooler.GetTransform().ChildCount(), 2u);
    const Pool* pool = pooler.FindPool(PolledObjectType::Trunk1);
    ASSERT_EQ(pool->Objects().size(), 2u);
    EXPECT_EQ(pool->Container(), &pooler.GetTransform().Child(1));
    // The count and container come from the second line but the template from the first: the copy
    // is called Trunk and not Particles.
    EXPECT_EQ(pooler.GetObject(PolledObjectType::Trunk1)->Name(), "Trunk");
}

TEST_F(ObjectPoolerTest, DamagedConfigurationGivesAClearMessageAndAPoolerThatStillAnswers) {
    // The count is cut to kMaxStartNumber, so 100000 becomes 4096. A damaged number then can't
    // flood the scene with objects, and the pool still works.
    auto& capped = MakePooler({ObjectInfo(PolledObjectType::Trunk1, trunk, 100000)});
    EXPECT_EQ(capped.FindPool(PolledObjectType::Trunk1)->Objects().size(),
              static_cast<std::size_t>(ObjectPooler::kMaxStartNumber));
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Warning, "The pool of Trunk1 asks for 100000 copies; 4096 are made."));

    // The pool exists but stays empty. A request finds neither a waiting copy nor a template for a
    // new one, and so returns null.
    auto& untemplated = MakePooler({ObjectInfo(PolledObjectType::Trunk2, nullptr, 3)});
    EXPECT_TRUE(untemplated.FindPool(PolledObjectType::Trunk2)->Objects().empty());
    EXPECT_EQ(untemplated.GetObject(PolledObjectType::Trunk2), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "No template to pool Trunk2."));

    // Built by hand to leave pooledObjectsInfo unset. Activation logs the error and fills nothing,
    // and a later request is still answered, with null.
    auto& object = CreateObject("Unconfigured");
    object.SetActive(false);
    auto* unconfigured = object.AddComponent<ObjectPooler>();
    object.SetActive(true);
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Error, "The object pooler has no pooled objects info; no pool is filled."));
    EXPECT_EQ(unconfigured->GetObject(PolledObjectType::Trunk1), nullptr);
}

}  // namespace
