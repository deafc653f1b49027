// The repair station: when the tractor's body is inside its trigger volume and the tractor stands still, the
// station asks the screens controller for the repair screen, parks the tractor on its spot and hides the
// joystick; when the screen closes, the joystick comes back and the player drives on. Once per visit: the
// tractor leaves the volume and comes back to open the screen again. Switched off (the tutorial does), it
// ignores the tractor.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Joystick.h"
#include "game/state/InteractableWithBodyBuilding.h"
#include "game/ui/ScreensController.h"

namespace Norix {
class Transform;
}

namespace Tractor {

class Tractor;

class RepairLogic final : public Norix::Component, public InteractableWithBodyBuilding {
public:
    // Seconds of the slide onto the spot and of the turn that follows it.
    static constexpr float kParkingMoveDuration = 0.25f;
    static constexpr float kParkingRotateDuration = 0.1f;

    // Raised each time a repair screen opened by this station has closed.
    Norix::Event<> EndInteractionCallback;

    // Set in the level data: the orientation of the parked tractor, Euler angles in degrees (world space).
    // The station's own position is the spot.
    Norix::Vec3 parkingRotation{0.0f, 0.0f, 0.0f};

    // The body entered the volume: opens the screen now if the tractor stands, else as soon as it stops.
    void Interact(Tractor& source) override;
    // The body left the volume: the visit is over.
    void EndInteraction() override;

    // Finds the screens controller in the registry (warning "ScreensController for RepairLogic not found"
    // without one) and the joystick in the scene.
    void Start() override;
    void OnDestroy() override;

    // Fields in order: "parkingRotation".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // Runs at the entry or in every frame the tractor stands inside; acts once per entry.
    void Interaction();
    void Parking(Norix::Transform& tractorTransform);
    void ActivateJoystick();
    void HandleRepairClosed();

    Norix::Ref<Norix::Joystick> joystick;
    Norix::Ref<UI::ScreensController> screensController;
    Norix::Ref<Tractor> cacheTractor;
    bool isNewInteract = false;
    Norix::Connection tractorStopped;             // to the tractor's stop event while it is inside
    std::vector<Norix::Connection> screenClosed;  // to the controller's close event, for the screen opened
};

}  // namespace Tractor
