// Maps the game's objects to pool kinds and takes them from, or gives them back to, the level's pooler.
#include "game/world/LevelObjectsSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/world/DestructedParticleController.h"
#include "game/world/Resource.h"

namespace Tractor {

using ObjectPool::PolledObjectType;

// Puts typed calls in front of the pooler: a game kind is mapped to a pool kind, Spawn takes a
// copy and Require finds the component the caller works with. A burst started by
// PlayDestructingParticle needs no despawn call, since a hook on its completion returns it and
// undoes its size. Without a pooler, spawning gives null and despawning gives false.
LevelObjectsSpawner::LevelObjectsSpawner(ObjectPool::ObjectPooler* pooler) : pooler(pooler) {}

PolledObjectType LevelObjectsSpawner::PoolTypeOf(ResourceType resource) {
    switch (resource) {
        case ResourceType::Trunk1:
            return PolledObjectType::Trunk1;
        case ResourceType::Trunk2:
            return PolledObjectType::Trunk2;
        case ResourceType::Trunk3:
            return PolledObjectType::Trunk3;
        case ResourceType::CactusTrunkGreen:
            return PolledObjectType::CactusTrunkGreen;
        case ResourceType::CactusTrunkYellow:
            return PolledObjectType::CactusTrunkYellow;
        case ResourceType::CactusTrunkPurple:
            return PolledObjectType::CactusTrunkPurple;
    }
    // Every case returns, so only a value outside the list gets here; it is treated as Trunk1
    // after the warning.
    Norix::Log::Warning("Missing " + Norix::TypeName<ResourceType>() + ".");
    return PolledObjectType::Trunk1;
}

Resource* LevelObjectsSpawner::SpawnResource(ResourceType resource) {
    return Require<Resource>(Spawn(PoolTypeOf(resource)));
}

DestructedParticleController* LevelObjectsSpawner::SpawnDestructingParticle() {
    return Require<DestructedParticleController>(Spawn(PolledObjectType::DestructingParticles));
}

bool LevelObjectsSpawner::TryDespawnDestructingParticle(Norix::SceneObject* target) {
    return Despawn(target);
}

bool LevelObjectsSpawner::PlayDestructingParticle(const std::shared_ptr<const Norix::Mesh>& mesh,
                                                  const Norix::Vec3& position,
                                                  Norix::Transform* collisionTarget, float sizeMultiplier) {
    // A factor of 0 could never be undone and would leave the pooled effect without size for good.
    if (!(sizeMultiplier > 0.0f) || !std::isfinite(sizeMultiplier)) {
        // The negated test also catches NaN, for which every comparison is false. Infinity is
        // refused because its reciprocal, 0, could not restore the size.
        Norix::Log::Warning("sizeMultiplier must be a positive number; 1 is used.");
        sizeMultiplier = 1.0f;
    }
    DestructedParticleController* effect = SpawnDestructingParticle();
    if (!effect)
        return false;
    // The hook captures the pooler and the factor but not the spawner, so it can still run when
    // the spawner has gone, as may happen after ForceDestroy.
    effect->CompletedCallback.Add([pool = pooler, sizeMultiplier](DestructedParticleController& completed) {
        // Without this, the next use of the same effect would run this use's hook too and divide
        // by its factor as well.
        completed.ClearEvents();
        if (pool)
            pool->TrySendToPool(&completed.CacheSceneObject());
        // Reverses the multiplication made in Init: a factor of 4 is followed by 0.25.
        completed.MultiplySize(1.0f / sizeMultiplier);
    });
    // Comes after the hook is added, because Init starts the wait that ends in the callback.
    effect->Init(mesh, position, collisionTarget, sizeMultiplier);
    return true;
}

Norix::SceneObject* LevelObjectsSpawner::SpawnUpgradeEffect() {
    return Spawn(PolledObjectType::TractorUpgradeEffect);
}

bool LevelObjectsSpawner::TryDespawnUpgradeEffect(Norix::SceneObject* target) {
    return Despawn(target);
}

Norix::SceneObject* LevelObjectsSpawner::Spawn(PolledObjectType type) {
    if (General::NorixObjectExtension::LogIfNull(pooler))
        return nullptr;
    return pooler->GetObject(type);
}

bool LevelObjectsSpawner::Despawn(Norix::SceneObject* target) {
    if (General::NorixObjectExtension::LogIfNull(pooler))
        return false;
    return pooler->TrySendToPool(target);
}

// Passes a null copy through as null, so callers have one result to check whether the pool gave
// nothing or the component is absent.
template <class T>
T* LevelObjectsSpawner::Require(Norix::SceneObject* copy) {
    if (!copy)
        return nullptr;
    if (T* component = copy->GetComponent<T>())
        return component;
    Norix::Log::Error(copy->Name() + " has no " + Norix::TypeName<T>() + "; check its template.", copy);
    // The copy goes back so that it is not left in the scene without a user. The pooler needs no
    // check here: a copy exists only if Spawn got past its own.
    pooler->TrySendToPool(copy);
    return nullptr;
}

}  // namespace Tractor
