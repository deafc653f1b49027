// Switching the vehicle body: the renderer's whole object (body and wheels or track) is shown or hidden.
#include "game/upgrades/VehiclesUpgrader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/tractor/Tractor.h"

namespace Tractor {

// Keeps nothing between calls but the hub: which body is showing is recorded in the caller's data,
// so the next switch needs that same data to hide the right one.
VehiclesUpgrader::VehiclesUpgrader(std::shared_ptr<TractorStateMachine> tractorStateMachine)
    : tractorStateMachine(std::move(tractorStateMachine)) {}

void VehiclesUpgrader::Upgrade(VehiclesUpgradeData& data, int targetLevel, Tractor& tractor) {
    if (data.vehiclesDataList.empty()) {
        Norix::Log::Warning("vehiclesDataList is empty.", &tractor);
        return;
    }
    const int last = static_cast<int>(data.vehiclesDataList.size()) - 1;
    // With three bodies last is 2, so level 5 picks index 2 and level -1 picks index 0.
    const VehiclesData& chosen =
        data.vehiclesDataList[static_cast<std::size_t>(std::clamp(targetLevel, 0, last))];
    // Hiding comes before showing, so choosing the body that is already active still ends with it
    // visible.
    if (Norix::MeshRenderer* shown = data.activeRenderer.Get())
        shown->GetSceneObject().SetActive(false);
    if (Norix::MeshRenderer* next = chosen.renderer.Get())
        next->GetSceneObject().SetActive(true);
    data.activeRenderer = chosen.renderer;
    Norix::Transform& transform = tractor.CacheTransform();
    const Norix::Vec3 position = transform.Position();
    // sizeCoefficient replaces the height outright; it does not scale it.
    transform.SetPosition(Norix::Vec3(position.x, chosen.sizeCoefficient, position.z));
    if (tractorStateMachine)
        tractorStateMachine->InvokeVehicleUpgradedCallback(chosen.type);
}

}  // namespace Tractor
