// The engine's overlap world: keeps the enabled colliders in two bounding-volume trees (triggers and the
// rest), finds the pairs that touch on every fixed step and delivers trigger enter, stay and exit. Only
// colliders whose transform or shape changed cost work on a step, so static colliders are nearly free.
// Semantics: engine/physics/README.md.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/WorldShape.h"

namespace Norix {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggers : std::uint8_t { Include, Ignore };

class PhysicsWorld final : public EngineSubsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step now: syncs shapes, updates the contact pairs and delivers this step's trigger events.
    // The engine calls it on every FrameStage::FixedStep; a call from inside a trigger callback is ignored.
    void Step();

    // Enabled colliders overlapping the sphere (world units), in the order they were enabled. The pointers
    // stay valid until the end of the frame.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Include);
    // Enabled colliders overlapping the box of half extents `halfExtents` turned by `rotation`.
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      QueryTriggers triggers = QueryTriggers::Include);

    // Enabled colliders.
    std::size_t ColliderCount() const { return colliderCount_; }

private:
    friend class Collider;

    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Proxy {
        Collider* collider = nullptr;  // null: a free slot
        Transform* transform = nullptr;
        const SceneObject* owner = nullptr;
        std::uint64_t serial = 0;  // order of enabling
        Mat4 pose{1.0f};           // the world matrix the shape was built from
        WorldShape shape;
        Aabb bounds;  // tight
        Aabb fat;     // the box held by the tree: bounds plus margin and predicted motion
        int leaf = AabbTree::kNull;
        std::uint32_t pairCount = 0;
        std::uint32_t nextFree = 0;
        bool isTrigger = false;   // as of the last sync: decides the tree
        bool shapeDirty = false;  // a property changed since the last sync
        bool queued = false;      // waits in syncQueue_
        bool changed = false;     // shape changed since pairs were last updated
    };

    struct Pair {
        std::uint32_t first = 0;  // the slot enabled earlier
        std::uint32_t second = 0;
        bool touching = false;
        bool fresh = true;    // not yet tested
        bool ending = false;  // removed once this step's events are out
        bool alive = true;
    };

    struct PendingEvent {
        std::uint32_t pair;
        Phase phase;
    };

    struct QueuedProxy {
        std::uint32_t slot;
        std::uint64_t serial;
    };

    // Brings the shapes of colliders whose transform or properties changed up to date; queries do this first.
    void SyncTransforms();
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    void MarkMoved(Collider& collider);
    void QueueForSync(std::uint32_t slot);

    AabbTree& TreeOf(const Proxy& proxy) { return proxy.isTrigger ? triggerTree_ : solidTree_; }
    std::uint32_t AllocateSlot();
    void Refresh(std::uint32_t slot);
    void MarkChanged(std::uint32_t slot);
    void QueueForPairs(std::uint32_t slot);
    void FindNewPairs();
    void AddPair(std::uint32_t a, std::uint32_t b);
    void UpdatePairs();
    void KillPair(Pair& pair);
    void KillPairsOf(std::uint32_t slot);
    void Dispatch();
    void Deliver(Collider& receiver, Collider& other, const PendingEvent& event);
    void RetireEndingPairs();
    std::vector<Collider*> Overlapping(const WorldShape& shape, QueryTriggers triggers);

    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b);

    Engine& engine_;
    EventToken stageToken_ = 0;
    std::vector<Proxy> proxies_;
    std::uint32_t freeSlot_ = UINT32_MAX;
    std::size_t colliderCount_ = 0;
    std::uint64_t nextSerial_ = 1;
    AabbTree triggerTree_;
    AabbTree solidTree_;
    std::vector<std::uint32_t> syncQueue_;  // proxies whose transform or properties may have changed
    std::vector<QueuedProxy> pairQueue_;    // proxies whose tree box changed: look for new pairs
    std::vector<std::uint32_t> changedSlots_;
    std::vector<Pair> pairs_;  // creation order
    std::unordered_set<std::uint64_t> pairKeys_;
    std::vector<PendingEvent> events_;
    std::vector<std::uint32_t> candidates_;
    bool stepping_ = false;
};

}  // namespace Norix
