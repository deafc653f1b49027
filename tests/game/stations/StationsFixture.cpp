// The stations' test level, built in code.
#include "tests/game/stations/StationsFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneTypes.h"
#include "game/tractor/TractorStateMachine.h"

namespace StationsTest {

// Assembles the stations' level by hand from bare scene objects and wires its callbacks into one
// timed log. SetUp must run first, because MakeTractor hands over the joystick created there.
// Trunks leaving the body are noted through the tractor's state machine, while a shop's coins pass
// through the hub, which then notes them. Tests read the log back with Texts and TimeOf.
void StationsFixture::SetUp() {
    EngineFixture::SetUp();
    Norix::RegisterSceneTypes();
    Norix::RegisterParticleTypes();
    joystick = CreateObject("Joystick").AddComponent<Norix::Joystick>();
}

Tractor::Tractor& StationsFixture::MakeTractor(const std::vector<int>& costs, const Norix::Vec3& position) {
    config_ = std::make_unique<Tractor::TractorConfig>();
    // Four places stay free above the starting load: three costs give a capacity of 7.
    config_->baseBodyCapacity = static_cast<std::int32_t>(costs.size()) + 4;
    Norix::SceneObject& object = CreateObject("Tractor");
    object.GetTransform().SetPosition(position);
    Norix::SceneObject& center = CreateObject("Center", &object.GetTransform());
    tractor = object.AddComponent<Tractor::Tractor>();
    // Joystick, config and body centre are all set before Init, which puts the load into the body.
    tractor->joystick = joystick;
    tractor->config = config_.get();
    tractor->bodyPreferences.center = &center.GetTransform();
    std::vector<Tractor::Resource*> load;
    for (int cost : costs) {
        Norix::SceneObject& trunk = CreateObject("Trunk " + std::to_string(trunks.size()));
        auto* collider = trunk.AddComponent<Norix::BoxCollider>();
        auto* resource = trunk.AddComponent<Tractor::Resource>();
        resource->cost = cost;
        resource->mainCollider = collider;
        trunks.emplace_back(resource);
        trunkObjects.emplace_back(&trunk);
        load.push_back(resource);
    }
    tractor->Init(&load);
    // Added after Init, so the log holds no entry for the starting load. With two trunks, the
    // first one taken out is noted as "body 1".
    tractor->stateMachine->BodyContainedResourceNumberChangedCallback.Add(
        [this](int count) { Note("body " + std::to_string(count)); });
    return *tractor;
}

Tractor::ShopLogic& StationsFixture::MakeShop(const Tractor::PaymentConfig& pace,
                                              const Norix::Vec3& position) {
    // The pace is copied, so a caller may pass a temporary. Each copy has its own allocation,
    // which keeps the shop's pointer valid when the vector grows.
    paces_.push_back(std::make_unique<Tractor::PaymentConfig>(
        pace.DefaultCooldownTime(), pace.StepProgression(), pace.MinCooldownTime()));
    Norix::SceneObject& object = CreateObject("Shop");
    object.GetTransform().SetPosition(position);
    Norix::SceneObject& point = CreateObject("AcceptPoint", &object.GetTransform());
    point.GetTransform().SetLocalPosition(Norix::Vec3(0.0f, 2.0f, 0.0f));
    auto* shop = object.AddComponent<Tractor::ShopLogic>();
    shop->resourceAcceptPoint = &point.GetTransform();
    shop->paymentConfig = paces_.back().get();
    shop->CreateCoinCallback.Add(hub.get(), &Tractor::StateMachine::AddCoinsNumber);
    hub->CoinsEarnCallback.Add([this](int coins) { Note("coins +" + std::to_string(coins)); });
    return *shop;
}

void StationsFixture::Note(const std::string& what) {
    happenings.push_back({Norix::Time::TimeSinceStart(), what});
}

std::vector<std::string> StationsFixture::Texts() const {
    std::vector<std::string> texts;
    for (const Happening& happening : happenings)
        texts.push_back(happening.what);
    return texts;
}

// Compares the whole text, so "body 1" does not match "body 12". A repeated text gives its
// earliest time.
double StationsFixture::TimeOf(const std::string& what) const {
    for (const Happening& happening : happenings) {
        if (happening.what == what)
            return happening.time;
    }
    return -1.0;
}

}  // namespace StationsTest
