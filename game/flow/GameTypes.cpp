// One place that knows every library's registration function.
#include "game/flow/GameTypes.h"

#include "diagnostics/DiagnosticsTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/RegistryTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/state/StateTypes.h"
#include "game/stations/StationTypes.h"
#include "game/tractor/TractorTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/ScreensTypes.h"
#include "game/world/WorldTypes.h"
#include "pool/PoolTypes.h"

namespace Tractor {

// Runs the registration function of each library in turn: the engine's first, then the framework's
// registry and diagnostics, the pool, and last the game's own libraries, ending with the flow. No
// type is registered directly here, so a new component or asset belongs in its library's function,
// and a new library needs its own call added to this list.
void RegisterGameTypes() {
    Norix::RegisterSceneTypes();
    Norix::RegisterPhysicsTypes();
    Norix::RegisterRenderTypes();
    Norix::RegisterParticleTypes();
    Norix::RegisterAnimTypes();
    Norix::RegisterUiTypes();
    General::RegisterRegistryTypes();
    General::RegisterDiagnosticsTypes();
    ObjectPool::RegisterPoolTypes();
    RegisterStateTypes();
    RegisterWorldTypes();
    RegisterTractorTypes();
    UI::RegisterScreensTypes();
    RegisterStationTypes();
    Tutorial::RegisterTutorialTypes();
    RegisterFlowTypes();
}

}  // namespace Tractor
