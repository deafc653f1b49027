// The level's one way into the object pool: trunks by resource kind, destruction particles and the tractor's
// upgrade effect.
#pragma once

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "framework/registry/ISingleComponent.h"
#include "game/state/ResourceType.h"
#include "pool/ObjectPooler.h"
#include "pool/PolledObjectType.h"

namespace Tractor {

class DestructedParticleController;
class Resource;

class LevelObjectsSpawner : public General::ISingleComponent {
public:
    // `pooler` is the level's pooler; the spawner does not own it and every call fails softly once it is
    // gone.
    explicit LevelObjectsSpawner(ObjectPool::ObjectPooler* pooler);

    // The pool kind of a trunk kind (the two enumerations order yellow and purple differently). A value
    // outside ResourceType logs "Missing Tractor.ResourceType." and gives Trunk1.
    static ObjectPool::PolledObjectType PoolTypeOf(ResourceType resource);

    // An active trunk of kind `resource`, owned by the level from now on; null when the pool cannot serve.
    Resource* SpawnResource(ResourceType resource);
    // An active destruction particle effect; give it back with TryDespawnDestructingParticle.
    DestructedParticleController* SpawnDestructingParticle();
    bool TryDespawnDestructingParticle(Norix::SceneObject* target);
    // Plays one pooled destruction burst drawn as `mesh` at `position` (world units), bouncing on the plane
    // of `collisionTarget` (none: no plane), its start size times `sizeMultiplier`. When its lifetime has
    // passed the effect goes back to the pool at its template size. False when no effect could be taken.
    bool PlayDestructingParticle(const std::shared_ptr<const Norix::Mesh>& mesh, const Norix::Vec3& position,
                                 Norix::Transform* collisionTarget, float sizeMultiplier);
    // An active upgrade effect; give it back with TryDespawnUpgradeEffect.
    Norix::SceneObject* SpawnUpgradeEffect();
    bool TryDespawnUpgradeEffect(Norix::SceneObject* target);

private:
    // The pooler's copy of `type`, or null (with a warning when the pooler is gone).
    Norix::SceneObject* Spawn(ObjectPool::PolledObjectType type);
    bool Despawn(Norix::SceneObject* target);
    // The component T of a spawned copy; a copy without one logs an error and goes back to its pool.
    template <class T>
    T* Require(Norix::SceneObject* copy);

    Norix::Ref<ObjectPool::ObjectPooler> pooler;
};

}  // namespace Tractor
