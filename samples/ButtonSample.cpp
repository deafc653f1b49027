// A UI button on a canvas: a press and a release over it click it, one that slides off before the release
// does not. The pointers come through the engine's input queue, exactly as a front end feeds touches and the
// mouse. Run it: build/samples/sample_button
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

// One frame with a pointer event queued, as a front end delivers it (pixels, origin bottom-left).
void Frame(Norix::Engine& engine) {
    engine.Step(1.0f / 60.0f);
}

}  // namespace

int main() {
    Norix::Engine engine;
    engine.GetSubsystem<Norix::Screen>().SetSize(1080, 1920);

    // A canvas laid out for the screen's own resolution, so canvas units are pixels.
    Norix::SceneObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<Norix::RectTransform>();
    canvasObject.AddComponent<Norix::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});

    // A 400 x 200 button centred on the screen: an image to show it and a button to click it.
    Norix::SceneObject& play = engine.CreateObject("Play", &canvasObject.GetTransform());
    auto* rect = play.AddComponent<Norix::RectTransform>();
    rect->SetSizeDelta({400.0f, 200.0f});
    play.AddComponent<Norix::Image>();
    auto* button = play.AddComponent<Norix::Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] {
        std::printf("Play clicked\n");
        ++clicks;
    });

    Norix::Input& input = engine.GetSubsystem<Norix::Input>();
    // A tap on the middle of the screen clicks.
    input.QueuePointerDown(1, {540.0f, 960.0f});
    Frame(engine);
    input.QueuePointerUp(1, {540.0f, 960.0f});
    Frame(engine);
    // A press that slides off the button before the release does not.
    input.QueuePointerDown(1, {540.0f, 960.0f});
    Frame(engine);
    input.QueuePointerMove(1, {100.0f, 100.0f});
    Frame(engine);
    input.QueuePointerUp(1, {100.0f, 100.0f});
    Frame(engine);

    std::printf("clicked %d time(s)\n", clicks);
    return clicks == 1 ? 0 : 1;
}
