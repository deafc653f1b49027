// A visit: enter, stand, the screen opens and the tractor parks; close, the joystick returns; leave.
#include "game/stations/RepairLogic.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/registry/MC.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorStateMachine.h"

namespace Tractor {

// Leads a tractor's visit from entry to the closing of the repair screen. Interact remembers the
// tractor and calls Interaction, at once or through the tractor's stop event; Interaction opens
// the screen, hides the joystick, parks the tractor and subscribes to the close event, which
// undoes the hiding and raises EndInteractionCallback. `isNewInteract` limits this to one attempt
// per entry. Start has to run first, because without the screens controller Interaction does
// nothing.
void RepairLogic::Start() {
    if (!General::MC::Instance().GetSingleComponent(this, screensController))
        Norix::Log::Warning("ScreensController for RepairLogic not found", this);
    joystick = GetSceneObject().GetEngine().FindFirstComponent<Norix::Joystick>();
}

void RepairLogic::OnDestroy() {
    tractorStopped.Disconnect();
    screenClosed.clear();
}

void RepairLogic::Interact(Tractor& source) {
    if (!Enabled())
        return;
    // Set before the test for standing still, because Interaction reads both fields and may be
    // called right below.
    cacheTractor = &source;
    isNewInteract = true;
    if (!source.IsMove()) {
        Interaction();
        return;
    }
    if (source.stateMachine)
        tractorStopped = source.stateMachine->StopMovementCallback.Connect(this, &RepairLogic::Interaction);
}

void RepairLogic::EndInteraction() {
    if (!Enabled())
        return;
    tractorStopped.Disconnect();
    cacheTractor = nullptr;
}

// The screen is asked for first: when the controller cannot open one, nothing else changes and the player
// keeps the joystick.
void RepairLogic::Interaction() {
    UI::ScreensController* screens = screensController.Get();
    // The subscription stays in place for as long as the tractor is inside, so further stops land
    // here too and are turned away by `isNewInteract`.
    if (!isNewInteract || !Enabled() || !screens || !cacheTractor)
        return;
    // Cleared before the screen is asked for, so a refused screen is not requested again until the
    // next entry.
    isNewInteract = false;
    screens->ShowRepairScreen();
    if (!screens->OpenRepairScreen())
        return;
    if (Norix::Joystick* stick = joystick.Get())
        stick->GetSceneObject().SetActive(false);
    Parking(cacheTractor->CacheTransform());
    // Connections from an earlier screen are dropped first, so that one close does not run the
    // handlers twice.
    screenClosed.clear();
    screenClosed.push_back(screens->CloseRepairCallbak.Connect(this, &RepairLogic::ActivateJoystick));
    screenClosed.push_back(screens->CloseRepairCallbak.Connect(this, &RepairLogic::HandleRepairClosed));
}

void RepairLogic::Parking(Norix::Transform& tractorTransform) {
    const Norix::Vec3 spot = GetTransform().Position();
    // The tractor keeps its own height: with the station at (4, 0, 7) and the tractor at height
    // 0.3, the target is (4, 0.3, 7).
    const Norix::Vec3 target(spot.x, tractorTransform.Position().y, spot.z);
    // The turn starts when the slide ends, so parking takes 0.25 + 0.1 = 0.35 s. It runs while the
    // screen is already open.
    Norix::Tweens::CreateSequence()
        .Append(Norix::Tweens::Move(tractorTransform, target, kParkingMoveDuration))
        .Append(Norix::Tweens::Rotate(tractorTransform, Norix::QuatFromEuler(parkingRotation),
                                      kParkingRotateDuration));
}

void RepairLogic::ActivateJoystick() {
    if (Norix::Joystick* stick = joystick.Get())
        stick->GetSceneObject().SetActive(true);
}

void RepairLogic::HandleRepairClosed() {
    // Unsubscribing here keeps the station from reacting when the repair screen is later closed
    // without having been opened by it.
    screenClosed.clear();
    if (EndInteractionCallback.HasListeners())
        EndInteractionCallback.Invoke();
}

void RepairLogic::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "parkingRotation", parkingRotation);
}

}  // namespace Tractor
