// A tween moves a scene object from where it stands to a target over a time, with an ease; a completion
// callback runs in the frame it arrives. Run it: build/samples/sample_tween
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

int main() {
    Norix::Engine engine;  // headless, on a manual clock: each Step is one frame of the given seconds
    Norix::SceneObject& crate = engine.CreateObject("Crate");
    Norix::Transform& transform = crate.GetTransform();

    // One second to x = 10; InOutQuad starts and ends gently (the default ease is OutQuad).
    bool arrived = false;
    Norix::Tweens::Move(transform, {10.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Norix::Ease::InOutQuad)
        .OnComplete([&arrived] { arrived = true; });

    for (int frame = 1; frame <= 5; ++frame) {
        engine.Step(0.25f);
        std::printf("after %.2f s: x = %.3f\n", frame * 0.25f, transform.Position().x);
    }
    std::printf(arrived ? "the crate arrived\n" : "the crate is still moving\n");
    return arrived ? 0 : 1;
}
