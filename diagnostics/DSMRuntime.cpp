// Counting runs on the touches the engine's input holds this frame, after the frame's input was routed.
#include "diagnostics/DSMRuntime.h"

#include "diagnostics/ReadOnlyAttribute.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "framework/registry/NorixObjectExtension.h"

namespace DSM {

// Ties one boolean to the active state of a scene object. Update polls the input each frame, and
// both the key and the touch count end in Flip, which changes the boolean first and the object
// second.
void DSMRuntime::Awake() {
    GetSceneObject().GetEngine().DontDestroyOnLoad(GetSceneObject());
}

void DSMRuntime::Update() {
    const Norix::Input& input = GetSceneObject().GetEngine().GetSubsystem<Norix::Input>();
    if (input.GetKeyDown(Norix::Key::F3))
        Flip();
    if (input.TouchCount() < kMinimumTouches)
        return;
    // The count rises before the test: with a limit of 120 the 120th counted frame flips and the
    // count restarts, so fingers held for 240 frames flip twice.
    if (++currentToushes >= limitTouches) {
        Flip();
        currentToushes = 0;
    }
}

void DSMRuntime::Flip() {
    DSMState = !DSMState;
    if (General::NorixObjectExtension::LogIfNull(DSMObject))
        return;
    DSMObject->SetActive(DSMState);
}

void DSMRuntime::VisitFields(Norix::FieldVisitor& visitor) {
    ReadOnlyAttribute::Field(visitor, "DSMState", DSMState);
    Norix::Field(visitor, "limitTouches", limitTouches);
    ReadOnlyAttribute::Field(visitor, "currentToushes", currentToushes);
    Norix::Field(visitor, "DSMObject", DSMObject);
}

}  // namespace DSM
