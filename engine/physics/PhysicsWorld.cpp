// One fixed step: sync shapes of moved colliders, look for new pairs around colliders whose tree box changed,
// test the pairs that may have changed, then deliver the events in the order the pairs were made.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Guarded.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeOverlap.h"

namespace Norix {

namespace {

// Slack around a collider's bounds in the tree, in world units, so small moves need no tree update.
constexpr float kFatMargin = 0.1f;
// How many steps of the last displacement the tree box reaches ahead of a moving collider.
constexpr float kMotionLookahead = 4.0f;
// A displacement longer than this in one step is a jump (a spawn, a teleport), not motion to extrapolate.
constexpr float kJumpDistance = 1.0f;

Aabb FatBounds(const Aabb& tight, const Vec3& displacement) {
    Aabb fat = tight.Expanded(kFatMargin);
    if (glm::dot(displacement, displacement) > kJumpDistance * kJumpDistance) return fat;
    const Vec3 ahead = displacement * kMotionLookahead;
    for (int axis = 0; axis < 3; ++axis) {
        if (ahead[axis] > 0.0f) {
            fat.max[axis] += ahead[axis];
        } else {
            fat.min[axis] += ahead[axis];
        }
    }
    return fat;
}

Vec3 Middle(const Aabb& box) { return (box.min + box.max) * 0.5f; }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    stageToken_ = engine_.AddStageHandler(FrameStage::FixedStep, [this](float) { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The handler captured this, so it must not outlive the world.
    engine_.RemoveStageHandler(FrameStage::FixedStep, stageToken_);
    for (Proxy& proxy : proxies_) {
        if (!proxy.collider) continue;
        // A collider that outlives the world returns early from OnDisable once world_ is null, so
        // its observer has to be removed here.
        proxy.transform->RemoveObserver(proxy.collider);
        proxy.collider->world_ = nullptr;
    }
}

// Gives the same key for either order: slots 7 and 2 both ways yield 2 in the high half and 7 in
// the low half.
std::uint64_t PhysicsWorld::PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// A reused slot still holds its former contents, which Register resets. Growing the vector moves
// the proxies, so take references after this call.
std::uint32_t PhysicsWorld::AllocateSlot() {
    if (freeSlot_ == UINT32_MAX) {
        proxies_.emplace_back();
        return static_cast<std::uint32_t>(proxies_.size() - 1);
    }
    const std::uint32_t slot = freeSlot_;
    freeSlot_ = proxies_[slot].nextFree;
    return slot;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world_) return;
    const std::uint32_t slot = AllocateSlot();
    Proxy& proxy = proxies_[slot];
    proxy = Proxy{};
    proxy.collider = &collider;
    proxy.transform = &collider.GetTransform();
    proxy.owner = &collider.GetSceneObject();
    // Slots are reused but serials are not, so the serial tells a new occupant from an old one and
    // records the order of enabling.
    proxy.serial = nextSerial_++;
    proxy.pose = proxy.transform->LocalToWorld();
    proxy.isTrigger = collider.IsTrigger();
    proxy.shape = collider.ComputeWorldShape();
    proxy.bounds = proxy.shape.Bounds();
    proxy.fat = FatBounds(proxy.bounds, Vec3(0.0f));
    proxy.leaf = TreeOf(proxy).Insert(proxy.fat, slot);
    collider.world_ = this;
    collider.proxy_ = slot;
    ++colliderCount_;
    MarkChanged(slot);
    // Pairs are searched for in the next FindNewPairs, not here, so enabling a collider inside a
    // callback leaves the running step's pairs alone.
    QueueForPairs(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) return;
    const std::uint32_t slot = collider.proxy_;
    Proxy& proxy = proxies_[slot];
    TreeOf(proxy).Remove(proxy.leaf);
    // Must happen before the slot is freed, or a pair would come to refer to the slot's next
    // occupant. The pairs end without an Exit event.
    if (proxy.pairCount > 0) KillPairsOf(slot);
    proxy.collider = nullptr;
    proxy.transform = nullptr;
    proxy.owner = nullptr;
    proxy.nextFree = freeSlot_;
    freeSlot_ = slot;
    collider.world_ = nullptr;
    collider.proxy_ = UINT32_MAX;
    --colliderCount_;
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    if (collider.world_ != this) return;
    // Makes the sync rebuild the shape even when the pose is unchanged, as after a new radius.
    proxies_[collider.proxy_].shapeDirty = true;
    QueueForSync(collider.proxy_);
}

void PhysicsWorld::MarkMoved(Collider& collider) {
    if (collider.world_ == this) QueueForSync(collider.proxy_);
}

void PhysicsWorld::QueueForSync(std::uint32_t slot) {
    Proxy& proxy = proxies_[slot];
    if (proxy.queued) return;
    proxy.queued = true;
    syncQueue_.push_back(slot);
}

void PhysicsWorld::MarkChanged(std::uint32_t slot) {
    Proxy& proxy = proxies_[slot];
    if (proxy.changed) return;
    proxy.changed = true;
    changedSlots_.push_back(slot);
}

void PhysicsWorld::QueueForPairs(std::uint32_t slot) { pairQueue_.push_back({slot, proxies_[slot].serial}); }

void PhysicsWorld::SyncTransforms() {
    // Entries of slots freed since they were queued, or queued twice, find the flag cleared and are skipped.
    for (const std::uint32_t slot : syncQueue_) {
        Proxy& proxy = proxies_[slot];
        if (!proxy.collider || !proxy.queued) continue;
        proxy.queued = false;
        // Computing the matrix re-arms the transform's change notice.
        const Mat4& pose = proxy.transform->LocalToWorld();
        // Compares bytes, so an object that moved and came back exactly costs no refresh, while a
        // mere change from 0 to -0 does.
        if (!proxy.shapeDirty && std::memcmp(&pose, &proxy.pose, sizeof(Mat4)) == 0) continue;
        proxy.pose = pose;
        Refresh(slot);
    }
    syncQueue_.clear();
}

void PhysicsWorld::Refresh(std::uint32_t slot) {
    Proxy& proxy = proxies_[slot];
    proxy.shapeDirty = false;
    proxy.shape = proxy.collider->ComputeWorldShape();
    const Aabb previous = proxy.bounds;
    proxy.bounds = proxy.shape.Bounds();
    // Marked even when the tree box still fits, because the exact shape moved and its existing
    // pairs need testing again.
    MarkChanged(slot);
    const bool isTrigger = proxy.collider->IsTrigger();
    if (isTrigger != proxy.isTrigger) {
        // The proxy has to leave its old tree before the flag changes, since the flag decides
        // which tree TreeOf picks.
        TreeOf(proxy).Remove(proxy.leaf);
        proxy.isTrigger = isTrigger;
        proxy.fat = FatBounds(proxy.bounds, Vec3(0.0f));
        proxy.leaf = TreeOf(proxy).Insert(proxy.fat, slot);
        QueueForPairs(slot);
    } else if (!proxy.fat.Contains(proxy.bounds)) {
        proxy.fat = FatBounds(proxy.bounds, Middle(proxy.bounds) - Middle(previous));
        TreeOf(proxy).Move(proxy.leaf, proxy.fat);
        QueueForPairs(slot);
    }
}

void PhysicsWorld::Step() {
    // A nested step would rebuild events_ and shrink pairs_ while Dispatch is still walking them.
    if (stepping_) return;
    stepping_ = true;
    SyncTransforms();
    // Runs before UpdatePairs so that a new pair is tested, and can send Enter, in the step that
    // finds it. Retiring comes last because events refer to pairs by index.
    FindNewPairs();
    UpdatePairs();
    Dispatch();
    RetireEndingPairs();
    stepping_ = false;
}

void PhysicsWorld::FindNewPairs() {
    // By order of enabling, and each proxy's finds by the same order, so pairs are made in an order that
    // does not depend on the trees' shapes.
    std::sort(pairQueue_.begin(), pairQueue_.end(),
              [](const QueuedProxy& a, const QueuedProxy& b) { return a.serial < b.serial; });
    for (const QueuedProxy& queued : pairQueue_) {
        const Proxy& proxy = proxies_[queued.slot];
        // Skips entries whose collider was unregistered since, including those whose slot now
        // belongs to another collider.
        if (!proxy.collider || proxy.serial != queued.serial) continue;
        candidates_.clear();
        const auto collect = [this](std::uint32_t other) { candidates_.push_back(other); };
        triggerTree_.Query(proxy.fat, collect);
        // Two solids never report, so a solid searches the trigger tree alone.
        if (proxy.isTrigger) solidTree_.Query(proxy.fat, collect);
        std::sort(candidates_.begin(), candidates_.end(), [this](std::uint32_t a, std::uint32_t b) {
            return proxies_[a].serial < proxies_[b].serial;
        });
        for (const std::uint32_t other : candidates_) {
            // The query also finds the proxy itself, and colliders on one scene object are never
            // paired with each other.
            if (other != queued.slot && proxies_[other].owner != proxy.owner) AddPair(queued.slot, other);
        }
    }
    pairQueue_.clear();
}

void PhysicsWorld::AddPair(std::uint32_t a, std::uint32_t b) {
    // Two colliders that both moved find each other, and the key set turns the second find away.
    if (!pairKeys_.insert(PairKey(a, b)).second) return;
    // The collider enabled earlier goes first, so its object hears of the contact first whichever
    // of the two made the find.
    if (proxies_[a].serial > proxies_[b].serial) std::swap(a, b);
    Pair pair;
    pair.first = a;
    pair.second = b;
    pairs_.push_back(pair);
    ++proxies_[a].pairCount;
    ++proxies_[b].pairCount;
}

void PhysicsWorld::UpdatePairs() {
    events_.clear();
    for (std::size_t index = 0; index < pairs_.size(); ++index) {
        Pair& pair = pairs_[index];
        if (!pair.alive) continue;
        const Proxy& a = proxies_[pair.first];
        const Proxy& b = proxies_[pair.second];
        const auto id = static_cast<std::uint32_t>(index);
        // Neither shape changed, so the last result still holds and the overlap test is saved.
        if (!pair.fresh && !a.changed && !b.changed) {
            if (pair.touching) events_.push_back({id, Phase::Stay});
            continue;
        }
        pair.fresh = false;
        // A pair lasts as long as the fat boxes overlap, even when the shapes are apart. Losing
        // the last trigger flag also ends it, with an Exit if it was touching.
        const bool keep = (a.isTrigger || b.isTrigger) && a.fat.Overlaps(b.fat);
        const bool touching = keep && ShapeOverlap::Test(a.shape, b.shape);
        if (touching) {
            events_.push_back({id, pair.touching ? Phase::Stay : Phase::Enter});
        } else if (pair.touching) {
            events_.push_back({id, Phase::Exit});
        }
        pair.touching = touching;
        // Marked, not removed, so the Exit queued above can still be delivered.
        pair.ending = !keep;
    }
    // Cleared after the loop, because one collider may belong to many pairs and each has to see
    // the flag.
    for (const std::uint32_t slot : changedSlots_) proxies_[slot].changed = false;
    changedSlots_.clear();
}

void PhysicsWorld::Dispatch() {
    // Callbacks may enable, disable or destroy colliders: a pair that loses a collider is dropped at once and
    // hears nothing more; new colliders join on the next step.
    for (const PendingEvent& event : events_) {
        const Pair& pair = pairs_[event.pair];
        // Unregister kills a collider's pairs before clearing its pointer, so a pair still alive
        // has both colliders.
        if (!pair.alive) continue;
        Collider* first = proxies_[pair.first].collider;
        Collider* second = proxies_[pair.second].collider;
        Deliver(*first, *second, event);
        Deliver(*second, *first, event);
    }
    events_.clear();
}

void PhysicsWorld::Deliver(Collider& receiver, Collider& other, const PendingEvent& event) {
    const SceneObject& object = receiver.GetSceneObject();
    const std::size_t count = object.Components().size();  // components added meanwhile hear the next event
    for (std::size_t i = 0; i < count; ++i) {
        // Checked before each component, since the previous callback may have disabled either
        // collider.
        if (!pairs_[event.pair].alive) return;
        // Looked up by index each time, because a callback that adds components may move the
        // list's storage.
        Component* component = object.Components()[i].get();
        if (component->IsDestroyed()) continue;
        detail::Guarded(component, [&] {
            switch (event.phase) {
                case Phase::Enter: component->OnTriggerEnter(other); break;
                case Phase::Stay: component->OnTriggerStay(other); break;
                case Phase::Exit: component->OnTriggerExit(other); break;
            }
        });
    }
}

// The pair must be alive, or the counts would drop twice. Its entry stays in pairs_ so that event
// indices hold, while the erased key lets the same slots pair again.
void PhysicsWorld::KillPair(Pair& pair) {
    pair.alive = false;
    pairKeys_.erase(PairKey(pair.first, pair.second));
    --proxies_[pair.first].pairCount;
    --proxies_[pair.second].pairCount;
}

void PhysicsWorld::KillPairsOf(std::uint32_t slot) {
    for (Pair& pair : pairs_) {
        if (pair.alive && (pair.first == slot || pair.second == slot)) KillPair(pair);
    }
}

void PhysicsWorld::RetireEndingPairs() {
    for (Pair& pair : pairs_) {
        if (pair.alive && pair.ending) KillPair(pair);
    }
    // Also drops pairs killed by Unregister. The remaining ones keep their order, which is the
    // order of later events.
    std::erase_if(pairs_, [](const Pair& pair) { return !pair.alive; });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, QueryTriggers triggers) {
    return Overlapping(WorldShape::Sphere(center, std::abs(radius)), triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& rotation, QueryTriggers triggers) {
    // mat3_cast expects a unit quaternion; another length would distort the box's axes.
    return Overlapping(
        WorldShape::Box(center, glm::mat3_cast(glm::normalize(rotation)), glm::abs(halfExtents)), triggers);
}

std::vector<Collider*> PhysicsWorld::Overlapping(const WorldShape& shape, QueryTriggers triggers) {
    // Lets the query see moves made since the last step. The slots refreshed here stay marked and
    // queued, so the next step still tests and pairs them.
    SyncTransforms();
    const Aabb bounds = shape.Bounds();
    std::vector<std::uint32_t> found;
    const auto test = [&](std::uint32_t slot) {
        const Proxy& proxy = proxies_[slot];
        // The tree boxes carry slack, so a hit there is a candidate until the exact shapes
        // overlap.
        if (ShapeOverlap::Test(shape, proxy.shape)) found.push_back(slot);
    };
    if (triggers == QueryTriggers::Include) triggerTree_.Query(bounds, test);
    solidTree_.Query(bounds, test);
    // Returns colliders in order of enabling, whatever the shape of the trees.
    std::sort(found.begin(), found.end(),
              [this](std::uint32_t a, std::uint32_t b) { return proxies_[a].serial < proxies_[b].serial; });
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const std::uint32_t slot : found) colliders.push_back(proxies_[slot].collider);
    return colliders;
}

}  // namespace Norix
