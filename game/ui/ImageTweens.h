// Tweens of a UI image held by reference: an image destroyed while its tween runs is left alone.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Tractor::UI {

class ImageTweens {
public:
    // Moves the image's colour alpha to `alpha` over `seconds`.
    static Norix::Tween Fade(const Norix::Ref<Norix::Image>& image, float alpha, float seconds);
};

}  // namespace Tractor::UI
