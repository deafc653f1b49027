// Pointer and key input: front ends and headless drivers queue events, which are routed in FrameStage::Input
// to the UI (the topmost element under a pointer) or else to the floating joystick.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Key.h"
#include "engine/ui/PointerHandler.h"

namespace Norix {

class Component;
class UiSystem;

// One per engine: engine.GetSubsystem<Input>(). Main thread only. Its UiSystem exists first, so layout runs
// before routing in the Input stage.
//
// Front ends queue events before Engine::Step (or from a FrameStage::Input handler added before this
// subsystem was created); they are routed in order at the Input stage of the next Step, and the queries
// below answer for the events routed so far. Positions are screen pixels, origin bottom-left, y up (a
// front end whose window origin is the top-left passes `height - y`).
class Input final : public EngineSubsystem {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    // The current engine's input.
    static Input& Current();

    // A finger touched (or the mouse button went down) at `position`. A second down of a pointer that is
    // already down is ignored.
    void QueuePointerDown(PointerId pointer, Vec2 position);
    // A held pointer moved; moves of pointers that are not down are ignored.
    void QueuePointerMove(PointerId pointer, Vec2 position);
    // A held pointer was lifted at `position`.
    void QueuePointerUp(PointerId pointer, Vec2 position);
    // Key repeats (a down while held) are ignored.
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // Focus lost or input reset: every held pointer is cancelled (no clicks) and every held key released.
    void QueueReleaseAll();

    // Fingers (and mouse buttons) held down now.
    int TouchCount() const { return static_cast<int>(pointers_.size()); }
    // Whether the key is held.
    bool GetKey(Key key) const { return Valid(key) && held_[Index(key)]; }
    // Whether the key went down (or up) during this frame's routing.
    bool GetKeyDown(Key key) const { return Valid(key) && pressedThisFrame_[Index(key)]; }
    bool GetKeyUp(Key key) const { return Valid(key) && releasedThisFrame_[Index(key)]; }
    // The direction the arrow keys and WASD give: x right, y up, each -1, 0 or 1, length at most 1.
    Vec2 KeyDirection() const;

private:
    enum class EventKind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, ReleaseAll };
    struct QueuedEvent {
        EventKind kind;
        PointerId pointer = 0;
        Vec2 position{0.0f};
        Key key = Key::Unknown;
    };
    // A held pointer and the handler it went down on (none: it fell on UI without a handler, or nowhere).
    struct HeldPointer {
        PointerId pointer;
        Ref<Component> owner;
        PointerHandler* handler = nullptr;
    };

    // Routes every queued event; the Input stage calls this once per frame, after the UI's layout.
    void Route();
    static bool Valid(Key key) { return key > Key::Unknown && key < Key::Count; }
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    void RoutePointerDown(PointerId pointer, Vec2 position);
    void RoutePointerMove(PointerId pointer, Vec2 position);
    void RoutePointerUp(PointerId pointer, Vec2 position);
    void SetKey(Key key, bool down);
    void ReleaseEverything();
    HeldPointer* FindHeld(PointerId pointer);
    // The nearest active and enabled handler on the UI element under `position` or its parents; none (with a
    // flag saying whether UI was hit at all) otherwise.
    HeldPointer HandlerAt(PointerId pointer, Vec2 position, bool& hitUi);
    // The live, active and enabled handler of a held pointer, or null.
    static PointerHandler* LiveHandler(const HeldPointer& held);

    Engine& engine_;
    UiSystem& ui_;
    EventToken stageToken_ = 0;
    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> routing_;  // the batch being routed; handlers may queue more
    std::vector<HeldPointer> pointers_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressedThisFrame_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> releasedThisFrame_{};
};

}  // namespace Norix
