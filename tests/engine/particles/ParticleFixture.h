// Scenario fixture for particle systems: systems built inactive, set up, then activated inside a frame.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace NorixTest {

class ParticleFixture : public EngineFixture {
protected:
    // A system on an inactive object at `position`, with no rate and a long lifetime unless `setup` says
    // else.
    Norix::ParticleSystem& MakeSystem(const std::function<void(Norix::ParticleSystem&)>& setup,
                                      const Norix::Vec3& position = {}) {
        Norix::SceneObject& object = CreateObject("effect");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto* system = object.AddComponent<Norix::ParticleSystem>();
        system->emission.rateOverTime = 0.0f;
        system->main.startLifetime = 10.0f;
        system->main.duration = 10.0f;
        setup(*system);
        return *system;
    }
    // Steps one frame that runs `action` early in it, as game code inside a frame would.
    void StepFrameDoing(const std::function<void()>& action, float dt = kFrame) {
        const Norix::EventToken token =
            GetEngine().AddStageHandler(Norix::FrameStage::Input, [&action](float) { action(); });
        GetEngine().Step(dt);
        GetEngine().RemoveStageHandler(Norix::FrameStage::Input, token);
    }
    void ActivateInFrame(Norix::ParticleSystem& system) {
        StepFrameDoing([&system] { system.GetSceneObject().SetActive(true); });
    }
};

}  // namespace NorixTest
