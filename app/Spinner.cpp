// Rotation by scaled frame time.
#include "app/Spinner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tractor {

// Adds a small turn each update, multiplied on the left so a tilted object still turns about
// upright Y.
void Spinner::Update() {
    Norix::Transform& transform = GetTransform();
    transform.SetRotation(
        Norix::AngleAxis(degreesPerSecond * Norix::Time::DeltaTime(), Norix::Vec3(0, 1, 0)) *
        transform.Rotation());
}

}  // namespace Tractor
