// The veil's fades are tweens linked to the fader, so a level unloaded mid-fade stops them with it.
#include "game/ui/ScreenFader.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "game/ui/ImageTweens.h"

namespace Tractor::UI {

void ScreenFader::Start() {
    if (!veil)
        return;
    Norix::Color color = veil->GetColor();
    // Only the alpha is forced, so the veil keeps its own tint.
    color.a = 1.0f;
    veil->SetColor(color);
    veil->GetSceneObject().SetActive(true);
    const Norix::Ref<Norix::Image> image = veil;
    fade = Fade(0.0f, fadeInSeconds).OnComplete([image] {
        if (image)
            image->GetSceneObject().SetActive(false);
    });
}

void ScreenFader::FadeOut(std::function<void()> then) {
    if (!veil || down) {
        then();
        return;
    }
    if (falling)
        return;
    falling = true;
    // Stops a lift still running, whose completion would otherwise switch the veil off during the
    // fall; the fall then goes on from the alpha reached.
    fade.Kill(false);
    veil->GetSceneObject().SetActive(true);
    const Norix::Ref<ScreenFader> self(this);
    fade = Fade(1.0f, fadeOutSeconds).OnComplete([self, then = std::move(then)] {
        if (!self)
            return;
        // Both flags are set before the call, since `then` may ask for another fade, which now
        // runs at once, or destroy this fader.
        self->falling = false;
        self->down = true;
        then();
    });
}

// Goes by the active flag, not the alpha: the screen counts as clear once the lift's completion
// has switched the veil off, or when there is no veil.
bool ScreenFader::IsClear() const {
    return !veil || !veil->GetSceneObject().ActiveSelf();
}

Norix::Tween ScreenFader::Fade(float alpha, float seconds) {
    return ImageTweens::Fade(veil, alpha, seconds).SetEase(Norix::Ease::InOutSine).SetLink(GetSceneObject());
}

void ScreenFader::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "veil", veil);
    Norix::Field(visitor, "fadeInSeconds", fadeInSeconds);
    Norix::Field(visitor, "fadeOutSeconds", fadeOutSeconds);
}

}  // namespace Tractor::UI
