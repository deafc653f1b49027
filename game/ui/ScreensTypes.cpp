// The screens library's entries in the type registry.
#include "game/ui/ScreensTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/CoinsFlight.h"
#include "game/ui/CompleteScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/PauseButton.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScreenFader.h"
#include "game/ui/ScreensConfig.h"
#include "game/ui/ScreensController.h"
#include "game/ui/SoundToggle.h"
#include "game/ui/repair/RepairTypes.h"

namespace Tractor::UI {

// Adds the screen components and their config asset to the engine's shared type registry, then
// hands over to the repair screen's own registration, so one call covers both.
void RegisterScreensTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<ScreensController>();
    registry.RegisterComponent<LoadingScreen>();
    registry.RegisterComponent<GameScreen>();
    registry.RegisterComponent<CompleteScreen>();
    registry.RegisterComponent<SafeArea>();
    registry.RegisterComponent<ScreenFader>();
    registry.RegisterComponent<PauseButton>();
    registry.RegisterComponent<SoundToggle>();
    registry.RegisterComponent<CoinsFlight>();
    registry.RegisterAsset<ScreensConfig>();
    // RepairScreen and its widgets are listed in that function rather than here, so a new repair
    // type belongs there.
    Repair::RegisterRepairTypes();
}

}  // namespace Tractor::UI
