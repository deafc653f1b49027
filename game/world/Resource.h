// A trunk: its kind, its worth in coins, the event raised when the tractor's body takes it, and the movement
// tween (a jump) it is playing.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/state/ResourceType.h"

namespace Tractor {

class Resource : public Norix::Component {
public:
    // Raised with the trunk when the tractor's body takes it.
    Norix::Event<Resource&> AcceptingCallback;
    // Coins the shop pays for this trunk; set by whoever puts it into play.
    std::int32_t cost = 0;
    // True while a movement tween of the trunk runs; the body leaves such trunks alone.
    bool hasMovementSequence = false;
    // The collider the body's trigger meets (set in the template).
    Norix::Ref<Norix::Collider> mainCollider;

    ResourceType Type() const { return type; }
    // The trunk's own transform, looked up once.
    Norix::Transform& CacheTransform();

    // Raises AcceptingCallback with this trunk; nothing happens without listeners.
    void InvokeAcceptedCallback();
    // Kills the running movement tween where it stands and makes `target` the new one (an inactive handle
    // clears the movement).
    void ReplaceMovementSequence(const Norix::Tween& target);

    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    ResourceType type = ResourceType::Trunk1;
    Norix::Transform* cacheTransform = nullptr;
    Norix::Tween movementSequence;
};

}  // namespace Tractor
