// Building the tractor's systems, the per-frame drive and the body access for stations and the level.
#include "game/tractor/Tractor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/registry/NorixObjectExtension.h"
#include "framework/registry/ObjectExtension.h"
#include "game/tractor/Body.h"
#include "game/tractor/TractorAnimatorController.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/tractor/TractorMining.h"
#include "game/tractor/TractorMovement.h"
#include "game/tractor/TractorStateMachine.h"

namespace Tractor {

namespace {
// Deflections whose squared length (single precision) is at most this count as rest.
constexpr float kDeflectionThreshold = 0.01f;
// GetContainedResources hands this out by reference when there is no body, so it has to outlive
// each call.
const std::vector<Norix::Ref<Resource>> kNoResources;
}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// system types, which the header only forward-declares.
Tractor::Tractor() = default;
Tractor::~Tractor() = default;

Norix::Transform& Tractor::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

const TractorConfig& Tractor::ConfigOrDefault() {
    // A missing config is logged and replaced by one default object, made on first need and kept
    // as a member because the caller receives a reference to it.
    if (!General::NorixObjectExtension::LogIfNull(config))
        return *config;
    if (!defaultConfig)
        defaultConfig = std::make_unique<TractorConfig>();
    return *defaultConfig;
}

void Tractor::Init(const std::vector<Resource*>* startedContainedResources) {
    if (isInitialized) {
        Norix::Log::Warning("Tractor is already initialized.", this);
        return;
    }
    // The hub and the configurator come first, since the systems built below are handed one or
    // both of them.
    stateMachine = std::make_shared<TractorStateMachine>();
    const TractorConfig& tuning = ConfigOrDefault();
    configurator = std::make_shared<TractorConfigurator>(tuning);
    body = std::make_unique<Body>(bodyPreferences, configurator, stateMachine);
    // Saved trunks go in before the body subscribes to its events at the end of Init.
    if (startedContainedResources)
        TrySendSavedResourcesToBody(*startedContainedResources);
    movement = std::make_unique<TractorMovement>(CacheTransform(), configurator);
    mining = std::make_unique<TractorMining>(*this, miner, configurator, tuning.shakingConfig);
    animatorController = std::make_unique<TractorAnimatorController>(animator, stateMachine);
    body->SubscribeOnEvents(*this, bodyTriggerListener.Get());
    // Set before the event, so listeners find an initialised tractor with all its systems built.
    isInitialized = true;
    InitedCallback.Invoke();
}

bool Tractor::TrySendSavedResourcesToBody(const std::vector<Resource*>& resources) {
    General::ObjectExtension::LogIfNull(body);
    if (!body)
        return false;
    bool allStored = true;
    for (Resource* resource : resources) {
        // A null entry is logged and skipped; the remaining trunks are still stored, but the
        // result becomes false.
        if (General::NorixObjectExtension::LogIfNull(resource)) {
            allStored = false;
            continue;
        }
        // The main collider is switched off before the trunk is stored, so it no longer takes part
        // in collisions while it is carried.
        if (Norix::Collider* collider = resource->mainCollider.Get())
            collider->SetEnabled(false);
        body->PushSaved(*resource);
    }
    return allStored;
}

void Tractor::Update() {
    if (!isInitialized)
        return;
    // Driving comes first, so the trunks are placed for the pose the tractor has in this frame and
    // do not trail one frame behind.
    Move();
    body->UpdateResourcesPositions();
    mining->RotateDiscs();
}

void Tractor::Move() {
    const Norix::Joystick* stick = joystick.Get();
    const Norix::Vec2 direction = stick ? stick->Direction() : Norix::Vec2(0.0f);
    // The squared length is compared, so the stick must be deflected by more than 0.1. For example
    // (0.1, 0.05) gives 0.0125 and drives, while (0.08, 0.05) gives 0.0089 and counts as rest.
    if (direction.x * direction.x + direction.y * direction.y > kDeflectionThreshold) {
        // Only the advance is blocked by the crusher. Turning, the start event and isMove follow
        // the stick alone, so a tractor held at a wall can still turn away and reports that it
        // moves.
        if (CanMove())
            movement->Move(direction);
        movement->SmoothLookAt(direction);
        stateMachine->InvokeStartMovementCallback();
        isMove = true;
    } else {
        // Raised in every frame at rest, not just on the change from driving to rest, so listeners
        // have to cope with repeats.
        stateMachine->InvokeStopMovementCallback();
        isMove = false;
    }
    // Sent at rest too, with the raw stick direction and no threshold applied; the stick's y stays
    // in y and z is 0.
    stateMachine->InvokeMovementByDirectionCallback(Norix::Vec3(direction.x, direction.y, 0.0f));
    // Read again: a listener above may have moved the stick (the completion scene takes it away).
    stick = joystick.Get();
    stateMachine->InvokeChangeMovementMagnitudeCallback(stick ? glm::length(stick->Direction()) : 0.0f);
}

bool Tractor::CanMove() const {
    const Miner* crusher = miner.Get();
    // Without a crusher nothing can block the tractor.
    return !crusher || (!crusher->IsMiningNow() && !crusher->isTouchStoppingWall);
}

int Tractor::ContainedResourcesNumber() const {
    return body ? static_cast<int>(body->containedResources.size()) : 0;
}

bool Tractor::TryExtractResource(Resource*& resource) {
    resource = nullptr;
    // Before Init there is no body, which gives the same answer as an empty one: false and a null
    // `resource`.
    if (!body || body->IsEmpty())
        return false;
    resource = body->Pop();
    return resource != nullptr;
}

const std::vector<Norix::Ref<Resource>>& Tractor::GetContainedResources() const {
    return body ? body->containedResources : kNoResources;
}

void Tractor::DisableListenCollision() {
    // The body itself stays, so its stored trunks can still be read, extracted and placed each
    // frame.
    if (body)
        body->UnsubscribeOnEvents(bodyTriggerListener.Get());
}

void Tractor::OnDestroy() {
    // Listeners are told first, while the body and its subscriptions still exist.
    DestroyedCallback.Invoke();
    DisableListenCollision();
}

void Tractor::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "joystick", joystick);
    Norix::Field(visitor, "config", config);
    Norix::Field(visitor, "miner", miner);
    Norix::Field(visitor, "bodyTriggerListener", bodyTriggerListener);
    Norix::Field(visitor, "animator", animator);
    Norix::Field(visitor, "vehiclesUpgradeData", vehiclesUpgradeData);
    Norix::Field(visitor, "crusherData", crusherData);
    Norix::Field(visitor, "toothUpgradePreferences", toothUpgradePreferences);
    Norix::Field(visitor, "bodyPreferences", bodyPreferences);
}

}  // namespace Tractor
