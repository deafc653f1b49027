// A veil over the whole screen that lifts when a level starts and falls before the next level is asked for,
// so one level fades into the next instead of cutting. It lets taps through.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Tractor::UI {

class ScreenFader final : public Norix::Component {
public:
    // The full-screen image; its colour's alpha is animated, and it is inactive while lifted.
    Norix::Ref<Norix::Image> veil;
    // Seconds the veil takes to lift at the start and to fall before the next level.
    float fadeInSeconds = 0.5f;
    float fadeOutSeconds = 0.35f;

    // Lets the veil fall over everything, then calls `then` once. While it falls a further request is
    // dropped (the first one's call still comes); once it is down `then` is called at once.
    void FadeOut(std::function<void()> then);
    // The veil is fully lifted: nothing of it is drawn.
    bool IsClear() const;

    // Fields in order: "veil", "fadeInSeconds", "fadeOutSeconds".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Starts with the veil down and lifts it.
    void Start() override;

private:
    Norix::Tween Fade(float alpha, float seconds);

    Norix::Tween fade;
    bool falling = false;
    bool down = false;
};

}  // namespace Tractor::UI
