// Everything one frame draws, built headless: the scene's draw list and the UI's primitives and triangles.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/UiMeshBuilder.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

struct RenderFrame {
    DrawList scene;
    UiDrawList ui;
    UiGeometry uiGeometry;
    Vec2 screenSize{0.0f};  // pixels
};

}  // namespace Norix
