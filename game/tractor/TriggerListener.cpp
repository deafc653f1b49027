// Trigger contacts raised as events.
#include "game/tractor/TriggerListener.h"

namespace Tractor {

void TriggerListener::OnTriggerEnter(Norix::Collider& other) {
    TriggerEnterCallback.Invoke(other);
}

void TriggerListener::OnTriggerExit(Norix::Collider& other) {
    TriggerExitCallback.Invoke(other);
}

}  // namespace Tractor
