// Builds a frame's drawing from an engine: the main camera's view of the render world, then the UI's draw
// list turned into triangles. Headless; a GPU renderer draws the result.
#pragma once

#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderFrame.h"

namespace Norix {

class Engine;
class Font;

class FrameBuilder {
public:
    // Text of `style` is drawn with `font` (a weight without a font uses the regular one; without a regular
    // font text runs are left out). The font is not owned.
    void SetFont(const Font* font, FontStyle style = FontStyle::Regular) {
        fonts_[static_cast<std::size_t>(style)] = font;
    }
    // The shadow map's size and filtering follow `quality` from the next frame.
    void SetQuality(const RenderQuality& quality) { drawListBuilder_.SetQuality(quality); }

    // Refills `frame` (reusing its storage); `overlay` is drawn over the UI (a pause screen, a monitor).
    void Build(Engine& engine, RenderFrame& frame, const UiDrawList* overlay = nullptr);

private:
    DrawListBuilder drawListBuilder_;
    UiFonts fonts_{};
};

}  // namespace Norix
