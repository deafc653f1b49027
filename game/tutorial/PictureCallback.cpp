// The hands' picture changes.
#include "game/tutorial/PictureCallback.h"

#include "engine/ui/Image.h"

namespace Tractor::Tutorial {

// Builds a step that owns its sprite name and tests the image each time it runs, not when it is
// made.
std::function<void()> PictureCallback(const Norix::Ref<Norix::Image>& image, std::string sprite) {
    return [image, sprite = std::move(sprite)] {
        if (image)
            image->SetSprite(sprite);
    };
}

}  // namespace Tractor::Tutorial
