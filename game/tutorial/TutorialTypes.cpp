// The tutorial library's entries in the type registry.
#include "game/tutorial/TutorialTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/tutorial/ControllingAnimationConfig.h"
#include "game/tutorial/HandHandler.h"
#include "game/tutorial/JoystickHandler.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialControl.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialFelling.h"
#include "game/tutorial/TutorialIndicator.h"
#include "game/tutorial/TutorialRepair.h"
#include "game/tutorial/TutorialShop.h"

namespace Tractor::Tutorial {

// Enters the tutorial's concrete classes in the engine's shared type registry, components and
// configuration assets through separate calls.
void RegisterTutorialTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    // TutorialPartBase has no entry of its own: its pure virtual methods mean it cannot be
    // instantiated, so each concrete part is listed instead. A new part needs its own line here.
    registry.RegisterComponent<TutorialController>();
    registry.RegisterComponent<TutorialControl>();
    registry.RegisterComponent<TutorialFelling>();
    registry.RegisterComponent<TutorialShop>();
    registry.RegisterComponent<TutorialRepair>();
    registry.RegisterComponent<TutorialArrow>();
    registry.RegisterComponent<TutorialIndicator>();
    registry.RegisterComponent<HandHandler>();
    registry.RegisterComponent<JoystickHandler>();
    // Configurations are registered as assets: parts hold them by reference, as TutorialRepair and
    // TutorialShop do with arrowConfig.
    registry.RegisterAsset<TutorialArrowConfig>();
    registry.RegisterAsset<ControllingAnimationConfig>();
}

}  // namespace Tractor::Tutorial
