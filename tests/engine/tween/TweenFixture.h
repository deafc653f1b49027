// Scenario fixture for tweens: a fresh engine on the manual clock and helpers to make targets and read
// angles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace NorixTest {

class TweenFixture : public EngineFixture {
protected:
    Norix::Transform& MakeTarget(const std::string& name = "target", const Norix::Vec3& position = {}) {
        Norix::Transform& transform = CreateObject(name).GetTransform();
        transform.SetPosition(position);
        return transform;
    }
    // Steps one frame that runs `action` early in it (in the input stage), as game code inside a frame would.
    void StepFrameDoing(const std::function<void()>& action, float dt = kFrame) {
        const Norix::EventToken token =
            GetEngine().AddStageHandler(Norix::FrameStage::Input, [&action](float) { action(); });
        GetEngine().Step(dt);
        GetEngine().RemoveStageHandler(Norix::FrameStage::Input, token);
    }
    Norix::TweenRunner& Runner() { return GetEngine().GetSubsystem<Norix::TweenRunner>(); }
    // The Z Euler angle in degrees, 0 to 360.
    static float ZAngle(const Norix::Transform& transform) { return transform.EulerAngles().z; }

    std::vector<std::string> events;
};

}  // namespace NorixTest
