// Scene first, then the UI over it.
#include "engine/render/FrameBuilder.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

// Fills a reused frame in order: screen size, the main camera's scene, then the UI's primitives,
// which become triangles last.
void FrameBuilder::Build(Engine& engine, RenderFrame& frame, const UiDrawList* overlay) {
    RenderWorld& world = RenderWorld::Of(engine);
    const Screen& screen = engine.GetSubsystem<Screen>();
    frame.screenSize = Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    drawListBuilder_.Build(world, world.MainCamera(), frame.scene);
    frame.ui.Clear();
    // An engine without a UI system still gets its overlay drawn.
    if (UiSystem* ui = engine.FindSubsystem<UiSystem>())
        ui->BuildDrawList(frame.ui);
    // Appended after the UI's primitives to lie over them, and before the mesh build, which would
    // otherwise miss them.
    if (overlay)
        frame.ui.primitives.insert(frame.ui.primitives.end(), overlay->primitives.begin(),
                                   overlay->primitives.end());
    UiMeshBuilder::Build(frame.ui, fonts_, engine.GetSubsystem<SpriteLibrary>(), frame.uiGeometry);
}

}  // namespace Norix
