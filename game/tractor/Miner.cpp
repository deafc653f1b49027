// The miner's trigger bookkeeping, its async work loop, the hit, and the shake and heat routines.
#include "game/tractor/Miner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/state/GameAudio.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/world/StoppingWall.h"

namespace Tractor {

namespace {
// Hits the destructible objects that the miner's trigger touches at a tunable rate, shaking them
// and heating the miner's colour as it works. Trigger events fill and empty collidedObjects, and
// the async loop begun by Run goes over that list in passes. A hit starts the shake routine if it
// is idle; an object mined for long enough also joins hardMinedObjects, which drives the heat
// routine. Init must come first, because enter and exit events are ignored until then, and
// OnDisable ends the loop and the routines.
constexpr std::size_t kCollidedRoom = 10;
constexpr std::size_t kHardMinedRoom = 5;
// Colours closer than this (summed squared difference) count as equal.
constexpr float kColorEpsilon = 9.999999439624929e-11f;
}  // namespace

Miner::Miner() {
    collidedObjects.reserve(kCollidedRoom);
    hardMinedObjects.reserve(kHardMinedRoom);
    passEntries.reserve(kCollidedRoom);
}

// The default colour is written at once because the heat routine blends from whatever the material
// shows.
void Miner::Init(std::shared_ptr<TractorConfigurator> tuning, Norix::Ref<ShakingConfig> shaking) {
    configurator = std::move(tuning);
    shakingConfig = std::move(shaking);
    isInitialized = true;
    SetColor(defaultColor);
}

// Each call starts a loop of its own, so a second call would add a second stream of hits.
void Miner::Run() {
    WorkLoop(Norix::Ref<Miner>(this));
}

// Holds the miner by handle because it may be destroyed while the loop waits; the handle then
// reads null and the loop ends.
Norix::Task<> Miner::WorkLoop(Norix::Ref<Miner> self) {
    while (self && !self->isStopped) {
        // A pass runs even at rate 0, without hits, so that destroyed and disabled objects still
        // leave the lists.
        self->Pass(self->HitsPerSecond() > 0.0f);
        if (!self)
            co_return;  // a listener of the hit destroyed the miner
        // Read again because a listener of the hit may have changed the tuning.
        const float rate = self->HitsPerSecond();
        if (rate > 0.0f) {
            co_await Norix::Delay{HitDelayMilliseconds(rate)};
        } else {
            // With no positive rate there is no delay to compute, so the loop looks again next
            // frame and notices when the rate rises.
            co_await Norix::YieldFrame{};
        }
    }
}

float Miner::HitsPerSecond() const {
    // NaN compares false with everything, so it counts as "not positive" where this is tested.
    return configurator ? configurator->Data().hitsPerSecond : 0.0f;
}

float Miner::HeatDuration() const {
    return configurator ? configurator->Data().heatDuration : 0.0f;
}

// 3 hits per second give 333 ms; 4000 give 0.25, which rounds to 0 and is raised to 1.
int Miner::HitDelayMilliseconds(float hitsPerSecond) {
    const float milliseconds = std::nearbyint(1000.0f / hitsPerSecond);
    // Written as a negation so that NaN also ends up here.
    if (!(milliseconds >= 1.0f))
        return 1;
    // As a float INT_MAX rounds up to 2^31, so this test catches each value the cast below could
    // not hold.
    if (milliseconds >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(milliseconds);
}

void Miner::Pass(bool hitting) {
    // Iterates over a copy, because hits and the clean-up below erase from collidedObjects. The
    // member vector keeps its storage between passes.
    passEntries.assign(collidedObjects.begin(), collidedObjects.end());
    for (const Norix::Ref<DestructedByStepsObject>& entry : passEntries) {
        // A listener of the previous hit may have destroyed the miner.
        if (IsDestroyed())
            break;
        DestructedByStepsObject* object = entry.Get();
        if (!object) {
            RemoveFirst(collidedObjects, entry);
            ForgetDestroyedHardMined();
        } else if (object->Disabled()) {
            RemoveFirst(collidedObjects, entry);
            RemoveFirst(hardMinedObjects, entry);
            object->ResetDestroyingTime();
        } else if (hitting) {
            HitObject(*object, shakingConfig);
        }
    }
    passEntries.clear();
}

void Miner::HitObject(DestructedByStepsObject& target, const Norix::Ref<ShakingConfig>& config) {
    if (target.Disabled())
        return;
    // One routine shakes the whole list, so it is started only when none is running.
    if (!shakingRoutine)
        shakingRoutine = StartKept(Shaking(config));
    ++target.acceptedHitsOnCurrentStep;
    GameAudio::Of(GetSceneObject().GetEngine()).Play(&GameSounds::hit);
    const float minedSeconds =
        target.IncreaseDestroyingTime(static_cast<float>(Norix::Time::RealtimeSinceStartup()));
    const Norix::Ref<DestructedByStepsObject> entry(&target);
    const float timeBeforeHeat = configurator ? configurator->Data().timeBeforeHeat : 0.0f;
    // Each object joins the list once, so the heat routine is restarted when an object passes the
    // threshold and not on every hit after that.
    if (minedSeconds > timeBeforeHeat && !Contains(hardMinedObjects, entry)) {
        hardMinedObjects.push_back(entry);
        TryHeat();
    }
    const StageOfDestructionDescription* stage = target.CurrentStage();
    // If a stage needs 3 hits, the first two return here and the third goes on.
    if (!stage || static_cast<std::int64_t>(target.acceptedHitsOnCurrentStep) <
                      static_cast<std::int64_t>(stage->hitsForDestructing))
        return;
    if (target.IsLastStage()) {
        // The object leaves both lists before its listeners run, so they find the miner already
        // done with it. The last stage raises the destroy request and then the destruction request
        // as well.
        RemoveFirst(collidedObjects, entry);
        RemoveFirst(hardMinedObjects, entry);
        target.InvokeDestroyRequest();
    }
    target.InvokeDestructionRequest();
}

Norix::Routine Miner::Shaking(Norix::Ref<ShakingConfig> config) {
    while (!collidedObjects.empty()) {
        if (const ShakingConfig* settings = config.Get()) {
            for (const Norix::Ref<DestructedByStepsObject>& entry : collidedObjects) {
                if (DestructedByStepsObject* object = entry.Get())
                    ShakeObject(*object, *settings);
            }
        }
        co_await Norix::NextFrame{};
    }
    // Clearing the handle lets the next hit start a new routine.
    shakingRoutine = Norix::RoutineHandle{};
}

void Miner::ShakeObject(DestructedByStepsObject& target, const ShakingConfig& config) {
    Norix::Transform* visual = target.currentRendererTransform.Get();
    // The negated test also rejects NaN, and it keeps the division by duration below valid.
    if (!visual || !(config.duration > 0.0f))
        return;
    const float progress = target.shaking.progress;
    // The tilt climbs from -amplitude to 0 twice per cycle: with amplitude 10, progress 0.25 and
    // 1.25 both give -7.5. Progress grows by 1 per duration, so a cycle lasts about two durations.
    const float angle = (progress > 1.0f ? progress - 2.0f : progress - 1.0f) * config.amplitude;
    // The heading comes from the object itself, so the shaking visual still faces the right way.
    const float yaw = Norix::EulerFromQuat(target.CacheTransform().Rotation()).y;
    visual->SetRotation(Norix::QuatFromEuler(Norix::Vec3(angle, yaw, angle)));
    target.shaking.progress = progress > 2.0f ? 0.0f : progress + Norix::Time::DeltaTime() / config.duration;
}

void Miner::TryHeat() {
    if (hardMinedObjects.empty())
        return;
    // The old routine may be cooling down; stopping it leaves a single writer of the colour.
    if (heatRoutine)
        StopRoutine(heatRoutine);
    heatRoutine = StartKept(Heat());
}

Norix::Routine Miner::Heat() {
    while (!hardMinedObjects.empty()) {
        Norix::Color next;
        LerpColors(CurrentColor(), targetHeatColor, HeatDuration(), next);
        SetColor(next);
        co_await Norix::NextFrame{};
        // Without this a destroyed object would keep the list non-empty and the heating would not
        // end.
        ForgetDestroyedHardMined();
    }
    Norix::Color next;
    // Cooling ends when the default colour is reached or when an object becomes hard mined again;
    // TryHeat then starts a new routine.
    while (hardMinedObjects.empty() && LerpColors(CurrentColor(), defaultColor, HeatDuration(), next)) {
        SetColor(next);
        co_await Norix::NextFrame{};
    }
    heatRoutine = Norix::RoutineHandle{};
}

bool Miner::LerpColors(const Norix::Color& a, const Norix::Color& b, float duration, Norix::Color& target) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    if (dr * dr + dg * dg + db * db + da * da < kColorEpsilon) {
        target = b;
        return false;
    }
    // The share applies to the gap that is left, so the change slows as it nears b: a 0.02 s frame
    // with duration 0.5 closes 4% of it. A duration of 0 or less jumps straight to b.
    const float share = duration > 0.0f ? Norix::Time::DeltaTime() / duration : 1.0f;
    target = Norix::Lerp(a, b, share);
    return true;
}

Norix::RoutineHandle Miner::StartKept(Norix::Routine routine) {
    const Norix::RoutineHandle handle = StartRoutine(std::move(routine));
    // A routine can finish inside StartRoutine and clear its own handle before the caller assigns
    // this result. Returning an empty handle then keeps the caller from storing one that looks
    // busy forever.
    return GetSceneObject().GetEngine().Routines().IsRunning(handle) ? handle : Norix::RoutineHandle{};
}

void Miner::SetColor(const Norix::Color& color) {
    if (Norix::Material* target = material.Get())
        target->SetColor(color);
}

Norix::Color Miner::CurrentColor() const {
    const Norix::Material* target = material.Get();
    // Without a material the default colour is reported, so cooling finds nothing to do and ends.
    return target ? target->GetColor() : defaultColor;
}

void Miner::OnTriggerEnter(Norix::Collider& other) {
    if (!isInitialized)
        return;
    // Entries are not checked for duplicates: an object that enters twice is listed twice, and
    // each exit takes one entry off.
    if (auto* object = other.GetSceneObject().GetComponent<DestructedByStepsObject>())
        collidedObjects.emplace_back(object);
}

void Miner::OnTriggerStay(Norix::Collider& other) {
    // Set again on each stay event, so leaving one wall while still touching another is corrected
    // by the next event.
    if (other.GetSceneObject().GetComponent<StoppingWall>())
        isTouchStoppingWall = true;
}

void Miner::OnTriggerExit(Norix::Collider& other) {
    if (!isInitialized)
        return;
    Norix::SceneObject& touched = other.GetSceneObject();
    if (auto* object = touched.GetComponent<DestructedByStepsObject>()) {
        const Norix::Ref<DestructedByStepsObject> entry(object);
        // An object that a pass or its last hit has already dropped is left alone.
        if (Contains(collidedObjects, entry)) {
            RemoveFirst(hardMinedObjects, entry);
            object->ResetDestroyingTime();
            RemoveFirst(collidedObjects, entry);
        }
    }
    if (touched.GetComponent<StoppingWall>())
        isTouchStoppingWall = false;
}

// The loop sees the flag only after its current wait. The heat routine is cut off wherever it
// stands, so the colour is restored by hand.
void Miner::OnDisable() {
    isStopped = true;
    StopAllRoutines();
    SetColor(defaultColor);
}

void Miner::ForgetDestroyedHardMined() {
    std::erase_if(hardMinedObjects, [](const Norix::Ref<DestructedByStepsObject>& entry) { return !entry; });
}

bool Miner::RemoveFirst(std::vector<Norix::Ref<DestructedByStepsObject>>& list,
                        const Norix::Ref<DestructedByStepsObject>& entry) {
    // Compares life handles rather than pointers from Get(), so the entry of a destroyed object
    // can still be found and erased.
    auto found =
        std::find_if(list.begin(), list.end(), [&entry](const Norix::Ref<DestructedByStepsObject>& item) {
            return item.LifeHandle() == entry.LifeHandle();
        });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

bool Miner::Contains(const std::vector<Norix::Ref<DestructedByStepsObject>>& list,
                     const Norix::Ref<DestructedByStepsObject>& entry) {
    return std::any_of(list.begin(), list.end(), [&entry](const Norix::Ref<DestructedByStepsObject>& item) {
        return item.LifeHandle() == entry.LifeHandle();
    });
}

void Miner::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "material", material);
    Norix::Field(visitor, "targetHeatColor", targetHeatColor);
    Norix::Field(visitor, "defaultColor", defaultColor);
}

}  // namespace Tractor
