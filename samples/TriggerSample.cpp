// Trigger volumes: a collider marked as a trigger reports enter, stay (every fixed step of contact) and exit
// to the components of both scene objects. Run it: build/samples/sample_trigger
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

namespace {

// Sits on the gate and counts what passes through it.
class Gate : public Norix::Component {
public:
    void OnTriggerEnter(Norix::Collider& other) override {
        std::printf("%s entered the gate\n", other.GetSceneObject().Name().c_str());
    }
    void OnTriggerStay(Norix::Collider& /*other*/) override { ++stays; }
    void OnTriggerExit(Norix::Collider& other) override {
        std::printf("%s left the gate after %d fixed steps inside\n", other.GetSceneObject().Name().c_str(),
                    stays);
        ++passes;
    }

    int stays = 0;
    int passes = 0;
};

}  // namespace

int main() {
    Norix::Engine engine;

    // A 2 x 2 x 2 trigger box at the origin.
    Norix::SceneObject& gate = engine.CreateObject("Gate");
    gate.AddComponent<Norix::BoxCollider>()->SetTrigger(true);
    auto* counter = gate.AddComponent<Gate>();

    // A ball of radius 0.5 rolls from x = -5 to x = 5 in two seconds, through the gate.
    Norix::SceneObject& ball = engine.CreateObject("Ball");
    ball.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    ball.AddComponent<Norix::SphereCollider>()->SetRadius(0.5f);
    Norix::Tweens::MoveX(ball.GetTransform(), 5.0f, 2.0f).SetEase(Norix::Ease::Linear);

    for (int frame = 0; frame < 150; ++frame)
        engine.Step(0.02f);
    return counter->passes == 1 ? 0 : 1;
}
