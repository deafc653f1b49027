// Drives and turns the tractor from the joystick direction: joystick right is world +x, up is world +z.
#pragma once

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

namespace Tractor {

class TractorConfigurator;

class TractorMovement {
public:
    // `transform` is the tractor's own (it outlives this object); the configurator is shared with the
    // tractor.
    TractorMovement(Norix::Transform& transform, std::shared_ptr<const TractorConfigurator> configurator);

    // Moves the world position by (d.x, 0, d.y) * frame time * speed; the height never changes here.
    void Move(const Norix::Vec2& direction);
    // Turns towards the world direction (d.x, 0, d.y) by the share rotationSpeed * frame time * 45 (at most
    // all) of the remaining turn, keeping the current up vector.
    void SmoothLookAt(const Norix::Vec2& direction);

    // The normalised linear blend of two rotations along the shorter arc, t clamped to 0..1.
    static Norix::Quat Nlerp(const Norix::Quat& from, const Norix::Quat& to, float t);

private:
    Norix::Transform& transform;
    std::shared_ptr<const TractorConfigurator> configurator;
};

}  // namespace Tractor
