/*
 * Fades a UI image's alpha through a getter and a setter that each hold their own handle, so once
 * the image is gone reads give a default colour and writes do nothing.
 */
#include "game/ui/ImageTweens.h"

#include "engine/tween/Tweens.h"

namespace Tractor::UI {

Norix::Tween ImageTweens::Fade(const Norix::Ref<Norix::Image>& image, float alpha, float seconds) {
    return Norix::Tweens::Fade([image] { return image ? image->GetColor() : Norix::Color{}; },
                               [image](const Norix::Color& color) {
                                   if (image)
                                       image->SetColor(color);
                               },
                               alpha, seconds);
}

}  // namespace Tractor::UI
