// A small level for the stations' scenario tests: a tractor driven by its on-screen joystick with trunks of
// chosen worth in its body, the shop, the level's hub counting coins, and a log of what happened when (on the
// manual clock).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/state/StateMachine.h"
#include "game/stations/PaymentConfig.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfig.h"
#include "game/world/Resource.h"
#include "tests/support/EngineFixture.h"

namespace StationsTest {

// One thing that happened, at game time `time` (seconds since start).
struct Happening {
    double time;
    std::string what;
};

class StationsFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override;

    // The tractor at `position` with its joystick, its body holding one trunk per cost, in order (the last
    // cost is the top of the body).
    Tractor::Tractor& MakeTractor(const std::vector<int>& costs,
                                  const Norix::Vec3& position = Norix::Vec3(0.0f));
    // A shop at `position` with its accept point 2 units above, paying at `pace`; its coins go to the hub.
    Tractor::ShopLogic& MakeShop(const Tractor::PaymentConfig& pace,
                                 const Norix::Vec3& position = {10, 0, 0});

    // Deflects the joystick forward (the tractor moves) or releases it (the tractor stops next frame).
    void Drive() { joystick->SetDirection(Norix::Vec2(0.0f, 1.0f)); }
    void Release() { joystick->Release(); }

    // Records `what` at the current game time.
    void Note(const std::string& what);
    // The recorded happenings' texts, in order.
    std::vector<std::string> Texts() const;
    // Game time of the first happening with this text (-1 when there is none).
    double TimeOf(const std::string& what) const;

    std::vector<Happening> happenings;
    std::shared_ptr<Tractor::StateMachine> hub = std::make_shared<Tractor::StateMachine>();
    Tractor::Tractor* tractor = nullptr;
    Norix::Joystick* joystick = nullptr;
    // Trunks made for the body, bottom first (their Resource components; read through Ref, since sold trunks
    // lose theirs).
    std::vector<Norix::Ref<Tractor::Resource>> trunks;
    std::vector<Norix::Ref<Norix::SceneObject>> trunkObjects;

private:
    std::unique_ptr<Tractor::TractorConfig> config_;
    std::vector<std::unique_ptr<Tractor::PaymentConfig>> paces_;
};

}  // namespace StationsTest
