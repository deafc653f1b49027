// Rounding keeps the buffer whole pixels; the scale is taken from the rounded buffer so that a touch at the
// canvas's far edge lands on its last pixel.
#include "engine/platform/web/WebViewport.h"

#include <algorithm>
#include <cmath>

namespace Norix {

WebViewport::WebViewport(Vec2 cssSize, double pixelRatio) {
    // Raising each side to at least one CSS pixel keeps the divisions for `scale_` below away from
    // zero.
    css_ = glm::max(cssSize, Vec2(1.0f));
    double ratio = pixelRatio > 0.0 && std::isfinite(pixelRatio) ? pixelRatio : 1.0;
    // Both sides shrink by the one ratio, so the shape holds: a 1400 by 1000 canvas at ratio 4
    // would need 5600 pixels, the ratio drops to about 2.926, and the buffer becomes 4096 by 2926.
    const double largest = std::max(css_.x, css_.y) * ratio;
    if (largest > kMaxBufferSide)
        ratio *= kMaxBufferSide / largest;
    bufferWidth_ = std::max(1, static_cast<int>(std::lround(css_.x * ratio)));
    bufferHeight_ = std::max(1, static_cast<int>(std::lround(css_.y * ratio)));
    scale_ = Vec2(static_cast<float>(bufferWidth_) / css_.x, static_cast<float>(bufferHeight_) / css_.y);
}

Vec2 WebViewport::ToScreenPixels(Vec2 css) const {
    // CSS y grows downwards and screen y upwards, hence the subtraction: css.y = 0 gives the
    // buffer's height, and the canvas's full CSS height gives 0.
    return Vec2(css.x * scale_.x, static_cast<float>(bufferHeight_) - css.y * scale_.y);
}

UiRect WebViewport::SafeArea(const PageInsets& insets) const {
    const auto clamp = [](float inset) { return std::isfinite(inset) ? std::max(inset, 0.0f) : 0.0f; };
    const float left = clamp(insets.left) * scale_.x;
    const float right = clamp(insets.right) * scale_.x;
    const float top = clamp(insets.top) * scale_.y;
    const float bottom = clamp(insets.bottom) * scale_.y;
    const float width = static_cast<float>(bufferWidth_) - left - right;
    const float height = static_cast<float>(bufferHeight_) - top - bottom;
    if (width <= 0.0f || height <= 0.0f)
        return UiRect{0.0f, 0.0f, static_cast<float>(bufferWidth_), static_cast<float>(bufferHeight_)};
    // The rectangle starts at the bottom inset because its origin is the bottom-left corner.
    return UiRect{left, bottom, width, height};
}

}  // namespace Norix
