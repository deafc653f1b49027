// The page's geometry as the engine sees it: the canvas's size in CSS pixels and the device's pixel ratio give
// the drawing buffer in device pixels; CSS points and the page's safe-area insets become screen pixels with the
// origin at the bottom-left. Plain arithmetic, so it is tested off the browser too.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace Norix {

// Distances from each edge of the canvas that notches and rounded corners cover, in CSS pixels.
struct PageInsets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
};

class WebViewport {
public:
    // Drawing buffers larger than this on either side are scaled down (keeping the shape) to spare memory
    // and fill rate on high-density tablets.
    static constexpr int kMaxBufferSide = 4096;

    // `cssSize` as the page lays the canvas out; `pixelRatio` the device pixels per CSS pixel (values that are
    // not positive count as 1). A canvas of no size counts as one pixel.
    WebViewport(Vec2 cssSize, double pixelRatio);

    // Whole device pixels of the drawing buffer, at least 1 by 1.
    int BufferWidth() const { return bufferWidth_; }
    int BufferHeight() const { return bufferHeight_; }
    // Device pixels per CSS pixel on each axis, as the buffer was rounded.
    Vec2 Scale() const { return scale_; }

    // A point in CSS pixels from the canvas's top-left corner, in screen pixels from its bottom-left.
    Vec2 ToScreenPixels(Vec2 css) const;
    // The part of the canvas the insets leave, in screen pixels; the whole canvas when the insets leave nothing.
    UiRect SafeArea(const PageInsets& insets) const;

private:
    Vec2 css_;
    Vec2 scale_;
    int bufferWidth_ = 1, bufferHeight_ = 1;
};

}  // namespace Norix
