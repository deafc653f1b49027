// Sets a pooled destruction particle effect up for one use (mesh, place, ground plane, size) and reports
// when its particles' lifetime has passed.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/routines/Routine.h"

namespace Tractor {

class DestructedParticleController : public Norix::Component {
public:
    // Raised once per use, with the controller, when the start lifetime has passed after Init.
    Norix::Event<DestructedParticleController&> CompletedCallback;

    // Draws the particles as `mesh`, bouncing on the plane of `collisionTarget` (none: no plane is added),
    // moves the effect to `position` (world units), multiplies the start size by `sizeMultiplier` and starts
    // the completion wait (seconds of scaled time).
    void Init(const std::shared_ptr<const Norix::Mesh>& mesh, const Norix::Vec3& position,
              Norix::Transform* collisionTarget, float sizeMultiplier);
    // Multiplies the particles' constant start size by `sizeMultiplier`.
    void MultiplySize(float sizeMultiplier);
    // Removes every listener of CompletedCallback.
    void ClearEvents() { CompletedCallback.Clear(); }
    // The effect's scene object, the handle given back to the pool.
    Norix::SceneObject& CacheSceneObject();

    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // Fills the unset references from the effect's own scene object.
    void CacheComponents();
    Norix::Routine WaitForCompletion(float seconds);

    Norix::Ref<Norix::ParticleSystem> particleSystem;
    Norix::Ref<Norix::ParticleSystemRenderer> renderer;
    Norix::Transform* cacheTransform = nullptr;
    Norix::SceneObject* cacheSceneObject = nullptr;
};

}  // namespace Tractor
