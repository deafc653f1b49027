// A sequence step that shows another picture on a UI image; the step holds the image by a weak handle, so it
// does nothing once the image is gone.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace Norix {
class Image;
}

namespace Tractor::Tutorial {

std::function<void()> PictureCallback(const Norix::Ref<Norix::Image>& image, std::string sprite);

}  // namespace Tractor::Tutorial
