// The player's vehicle. Built once by Init: its tuning, its own event hub, the trunk store, the movement, the
// crusher link and the animation link. Every frame after that it drives and turns by the joystick, keeps the
// stored trunks on their slots and spins the crusher's disks. Stations ask whether it moves, wait for its
// stop event and take trunks from the top of its body.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/ui/Joystick.h"
#include "game/tractor/BodyPreferences.h"
#include "game/tractor/CrusherData.h"
#include "game/tractor/Miner.h"
#include "game/tractor/ToothUpgradePreferences.h"
#include "game/tractor/TractorConfig.h"
#include "game/tractor/TriggerListener.h"
#include "game/tractor/VehiclesUpgradeData.h"
#include "game/world/Resource.h"

namespace Tractor {

class Body;
class TractorAnimatorController;
class TractorConfigurator;
class TractorMining;
class TractorMovement;
class TractorStateMachine;

class Tractor final : public Norix::Component {
public:
    Tractor();
    ~Tractor() override;

    // Raised at the end of Init.
    Norix::Event<> InitedCallback;
    // Raised when the component is destroyed.
    Norix::Event<> DestroyedCallback;

    // Set in the level data. Engine references are not owned.
    Norix::Ref<Norix::Joystick> joystick;
    Norix::Ref<TractorConfig> config;
    Norix::Ref<Miner> miner;
    Norix::Ref<TriggerListener> bodyTriggerListener;
    Norix::Ref<Norix::Animator> animator;

    // Made by Init; shared with the body, the miner and the upgraders.
    std::shared_ptr<TractorConfigurator> configurator;
    std::shared_ptr<TractorStateMachine> stateMachine;

    // Set in the level data; the upgraders rebuild the crusher and switch the vehicle body through them.
    VehiclesUpgradeData vehiclesUpgradeData;
    CrusherData crusherData;
    ToothUpgradePreferences toothUpgradePreferences;
    BodyPreferences bodyPreferences;

    // Builds the tractor's systems once (a second call is refused with a warning). The saved trunks, when
    // given, go into the body in list order whatever the capacity is now, so none is lost before the saved
    // capacity upgrade is applied.
    void Init(const std::vector<Resource*>* startedContainedResources);

    // Whether the joystick was deflected this frame.
    bool IsMove() const { return isMove; }
    bool IsInitialized() const { return isInitialized; }
    int ContainedResourcesNumber() const;
    Norix::Transform& CacheTransform();
    // The trunk store; null before Init.
    Body* GetBody() const { return body.get(); }

    // The top trunk of the body, taken out; false with `resource` null when the body is empty.
    bool TryExtractResource(Resource*& resource);
    // The body's live list of stored trunks, bottom first (empty before Init). Entries read null once their
    // trunk is destroyed by other code.
    const std::vector<Norix::Ref<Resource>>& GetContainedResources() const;
    // From now on the body collects nothing, tells no station and follows no capacity change; driving,
    // turning and mining go on.
    void DisableListenCollision();

    // Whether the tractor may advance: the crusher touches neither a destructible object nor a stopping wall.
    bool CanMove() const;

    // The per-frame step (after Init): drive, place the stored trunks, spin the disks. Allocates nothing.
    void Update() override;
    void OnDestroy() override;

    // Fields in order: "joystick", "config", "miner", "bodyTriggerListener", "animator",
    // "vehiclesUpgradeData", "crusherData", "toothUpgradePreferences", "bodyPreferences".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void Move();
    bool TrySendSavedResourcesToBody(const std::vector<Resource*>& resources);
    const TractorConfig& ConfigOrDefault();

    std::unique_ptr<Body> body;
    std::unique_ptr<TractorMovement> movement;
    std::unique_ptr<TractorMining> mining;
    std::unique_ptr<TractorAnimatorController> animatorController;
    Norix::Transform* cacheTransform = nullptr;
    // Used when the level data gives no config, so the tractor still drives on the defaults.
    std::unique_ptr<TractorConfig> defaultConfig;
    bool isInitialized = false;
    bool isMove = false;
};

}  // namespace Tractor
