// One use of a pooled destruction burst: set-up, then a timed wait of one particle lifetime.
#include "game/world/DestructedParticleController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace Tractor {

// Prepares a pooled burst for one use, then waits out its particles. Init finds the components,
// applies size, mesh, plane and position, and starts WaitForCompletion, which passes the
// controller itself to the listeners so that they can return it to the pool. The start size is
// changed in place and outlasts the use, so whoever reuses the effect has to undo the factor.
void DestructedParticleController::Init(const std::shared_ptr<const Norix::Mesh>& mesh,
                                        const Norix::Vec3& position, Norix::Transform* collisionTarget,
                                        float sizeMultiplier) {
    CacheComponents();
    MultiplySize(sizeMultiplier);
    if (renderer) {
        renderer->renderMode = Norix::ParticleRenderMode::Mesh;
        renderer->SetMesh(mesh);
    }
    if (particleSystem && collisionTarget)
        particleSystem->collision.AddPlane(*collisionTarget);
    cacheTransform->SetPosition(position);
    // Without a particle system the wait is 0 seconds, but completion is still reported.
    const float lifetime = particleSystem ? particleSystem->main.startLifetime : 0.0f;
    StartRoutine(WaitForCompletion(lifetime));
}

void DestructedParticleController::MultiplySize(float sizeMultiplier) {
    // Repeated here because MultiplySize is public and may be called before Init.
    CacheComponents();
    if (!particleSystem) {
        Norix::Log::Warning("The destruction effect has no Norix.ParticleSystem.", this);
        return;
    }
    // A start size of 2 with factor 4 becomes 8; a later call with 0.25 brings it back to 2.
    particleSystem->main.startSize *= sizeMultiplier;
}

Norix::SceneObject& DestructedParticleController::CacheSceneObject() {
    if (!cacheSceneObject)
        cacheSceneObject = &GetSceneObject();
    return *cacheSceneObject;
}

void DestructedParticleController::CacheComponents() {
    if (!particleSystem)
        particleSystem = GetSceneObject().GetComponent<Norix::ParticleSystem>();
    if (!renderer)
        renderer = GetSceneObject().GetComponent<Norix::ParticleSystemRenderer>();
    if (!cacheTransform)
        cacheTransform = &GetTransform();
}

Norix::Routine DestructedParticleController::WaitForCompletion(float seconds) {
    co_await Norix::WaitSeconds{seconds};
    if (CompletedCallback.HasListeners())
        CompletedCallback.Invoke(*this);
}

void DestructedParticleController::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "particleSystem", particleSystem);
    Norix::Field(visitor, "renderer", renderer);
}

}  // namespace Tractor
