// The engine's UI service: keeps the enabled canvases and joysticks, passes screen changes on, runs the
// layout pass, lays out rect transforms, finds what lies under a pointer and builds the draw list the
// renderer draws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

class Button;
class Canvas;
class Graphic;
class Joystick;
class SceneObject;
class SpriteCatalog;

// One per engine: engine.GetSubsystem<UiSystem>(). Main thread only. Lays out at the start of the Input
// stage. Once the UI's shape is steady, a frame's layout, hit tests and draw list allocate nothing.
class UiSystem final : public EngineSubsystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // The current engine's UI.
    static UiSystem& Current();

    // Runs the layout pass when anything layout depends on changed, and brings the rect transforms under
    // every enabled root canvas up to date with the screen size, their anchors and moves made to their
    // transforms. Runs each frame before input routing and in BuildDrawList.
    void UpdateLayout();

    // Clears `out` and fills it with this frame's UI, in drawing order. Lays out first.
    void BuildDrawList(UiDrawList& out);

    // The topmost enabled raycast-target graphic under a screen pixel (the last one drawn there) that no
    // canvas group lets pointers through, or null.
    Graphic* Raycast(Vec2 position);

    // Text layout metrics per weight; the default is a monospace approximation, and a weight without metrics
    // of its own uses the regular ones. Shared with the renderer that set them; null restores the default.
    void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics, FontStyle style = FontStyle::Regular);
    const FontMetrics& GetFontMetrics(FontStyle style = FontStyle::Regular) const;
    // Changes whenever metrics are set, so laid-out text knows to lay out again.
    std::uint64_t FontMetricsGeneration() const { return metricsGeneration_; }

    // The sprites' sizes and borders: the data's catalogue (SpriteCatalog::kPath) when there is one, loaded
    // on first use; else an empty catalogue that code may add to.
    const SpriteCatalog& Sprites() const;
    SpriteCatalog& Sprites();

    // The layout pass; layout controllers join it when enabled.
    LayoutRebuilder& Layout() { return layout_; }

    // The first enabled joystick (enabling order): it takes the keys, and pointers that hit no UI when it
    // floats. Null when there is none.
    Joystick* PrimaryJoystick() const;

    // Raised with the button on every click a pointer makes (not on onClick raised by code), before the
    // button's own onClick: what every button shares, such as its tap sound.
    Event<Button&> ButtonClickedCallback;

    // Called by Canvas and Joystick when they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);

private:
    // A graphic of this frame, with what the canvas groups above it say.
    struct Drawn {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
    };

    // The enabled root canvases, lowest sorting order first (equal orders: the one enabled first), refilled
    // into roots_ by each call.
    const std::vector<Canvas*>& RootCanvases();
    // Refills drawn_ with the graphics of the enabled root canvases in drawing order.
    void CollectGraphics();
    void Collect(const SceneObject& object, float alpha, bool blocksRaycasts);
    void LoadSprites() const;

    Engine& engine_;
    EventToken stageToken_ = 0;
    std::vector<Canvas*> canvases_;  // enabling order
    std::vector<Canvas*> roots_;     // scratch of RootCanvases
    std::vector<Joystick*> joysticks_;
    std::vector<Drawn> drawn_;        // scratch, storage kept between frames
    std::vector<Graphic*> graphics_;  // scratch of Collect
    std::array<std::shared_ptr<const FontMetrics>, kFontStyleCount> fontMetrics_;
    std::uint64_t metricsGeneration_ = 1;
    LayoutRebuilder layout_;
    mutable SpriteCatalog* sprites_ = nullptr;
    mutable std::unique_ptr<SpriteCatalog> ownSprites_;
};

}  // namespace Norix
