// The engine's UI service: keeps the enabled canvases and joysticks, lays out rect transforms, finds what
// lies under a pointer and builds the draw list the renderer draws.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

class Canvas;
class Graphic;
class Joystick;

// One per engine: engine.GetSubsystem<UiSystem>(). Main thread only. Lays out at the start of the Input
// stage.
class UiSystem final : public EngineSubsystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // The current engine's UI.
    static UiSystem& Current();

    // Brings the rect transforms under every enabled root canvas up to date with the screen size, their
    // anchors and moves made to their transforms. Runs each frame before input routing and in BuildDrawList.
    void UpdateLayout();

    // Clears `out` and fills it with this frame's UI, in drawing order. Lays out first.
    void BuildDrawList(UiDrawList& out);

    // The topmost enabled raycast-target graphic under a screen pixel (the last one drawn there), or null.
    Graphic* Raycast(Vec2 position);

    // The graphics of the enabled root canvases in drawing order.
    std::vector<Graphic*> Graphics() const;

    // Text layout metrics; the default is a monospace approximation. Shared with the renderer that set it.
    void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);
    const FontMetrics& GetFontMetrics() const { return *fontMetrics_; }

    // The enabled root canvases, lowest sorting order first (equal orders: the one enabled first).
    std::vector<Canvas*> RootCanvases() const;
    // The first enabled joystick (enabling order): it takes the keys, and pointers that hit no UI when it
    // floats. Null when there is none.
    Joystick* PrimaryJoystick() const;

    // Called by Canvas and Joystick when they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);

private:
    Engine& engine_;
    EventToken stageToken_ = 0;
    std::vector<Canvas*> canvases_;  // enabling order
    std::vector<Joystick*> joysticks_;
    std::shared_ptr<const FontMetrics> fontMetrics_;
};

}  // namespace Norix
