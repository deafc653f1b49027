// The input queue and its routing: pointers to the UI element under them or to the floating joystick, keys to
// the key state and the primary joystick.
#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

// Collects pointer and key events in a queue and replays them in order once per Input stage. A
// press picks its handler by raycast, and that choice is stored in `pointers_`, so later moves,
// the lift or a cancel go to the same handler wherever the pointer has gone. Key events change
// `held_` and the per-frame pressed and released flags. After the whole batch the resulting key
// direction goes to the primary joystick, which therefore sees the final key state rather than
// each key event.
Input::Input(Engine& engine) : engine_(engine), ui_(engine.GetSubsystem<UiSystem>()) {
    stageToken_ = engine.AddStageHandler(FrameStage::Input, [this](float) { Route(); });
}

Input::~Input() {
    // The stage handler captures `this`, so it has to be gone before the members are destroyed.
    engine_.RemoveStageHandler(FrameStage::Input, stageToken_);
}

Input& Input::Current() {
    return Engine::Current().GetSubsystem<Input>();
}

void Input::QueuePointerDown(PointerId pointer, Vec2 position) {
    queue_.push_back({EventKind::PointerDown, pointer, position});
}

void Input::QueuePointerMove(PointerId pointer, Vec2 position) {
    queue_.push_back({EventKind::PointerMove, pointer, position});
}

void Input::QueuePointerUp(PointerId pointer, Vec2 position) {
    queue_.push_back({EventKind::PointerUp, pointer, position});
}

void Input::QueueKeyDown(Key key) {
    queue_.push_back({EventKind::KeyDown, 0, Vec2(0.0f), key});
}

void Input::QueueKeyUp(Key key) {
    queue_.push_back({EventKind::KeyUp, 0, Vec2(0.0f), key});
}

void Input::QueueReleaseAll() {
    queue_.push_back({EventKind::ReleaseAll});
}

// Opposite keys cancel: Left with D gives x = 0. Right with W gives (1, 1), scaled to about
// (0.707, 0.707) so that diagonals are no stronger than straight directions. Zero skips the
// normalize, which would divide by a zero length.
Vec2 Input::KeyDirection() const {
    const auto axis = [this](Key negative, Key altNegative, Key positive, Key altPositive) {
        const bool low = GetKey(negative) || GetKey(altNegative);
        const bool high = GetKey(positive) || GetKey(altPositive);
        return static_cast<float>(high) - static_cast<float>(low);
    };
    const Vec2 direction{axis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D),
                         axis(Key::DownArrow, Key::S, Key::UpArrow, Key::W)};
    return direction.x != 0.0f && direction.y != 0.0f ? glm::normalize(direction) : direction;
}

void Input::Route() {
    // The flags last from one routing to the next. A key that goes down and up within one batch
    // sets both flags, although `held_` ends up false.
    pressedThisFrame_.fill(false);
    releasedThisFrame_.fill(false);
    routing_.swap(queue_);  // events queued by handlers while routing wait for the next frame
    for (const QueuedEvent& event : routing_) {
        switch (event.kind) {
            case EventKind::PointerDown:
                RoutePointerDown(event.pointer, event.position);
                break;
            case EventKind::PointerMove:
                RoutePointerMove(event.pointer, event.position);
                break;
            case EventKind::PointerUp:
                RoutePointerUp(event.pointer, event.position);
                break;
            case EventKind::KeyDown:
                SetKey(event.key, true);
                break;
            case EventKind::KeyUp:
                SetKey(event.key, false);
                break;
            case EventKind::ReleaseAll:
                ReleaseEverything();
                break;
        }
    }
    // The next swap hands this vector back as the queue, so events left in it would be routed
    // again.
    routing_.clear();
    // Called even when no key is held, since a zero direction is what ends a drag the keys began.
    if (Joystick* joystick = ui_.PrimaryJoystick()) {
        detail::Guarded(joystick, [&] { joystick->ApplyKeys(KeyDirection()); });
    }
}

// Climbs from the hit graphic through its parents, so a press on a button's label can reach the
// button. A disabled handler is passed over and the climb goes on. `hitUi` tells UI without a
// handler from empty space, which matters for the floating stick.
Input::HeldPointer Input::HandlerAt(PointerId pointer, Vec2 position, bool& hitUi) {
    const Graphic* hit = ui_.Raycast(position);
    hitUi = hit != nullptr;
    if (!hit)
        return {pointer};
    for (const Transform* node = &hit->GetTransform(); node; node = node->Parent()) {
        for (const auto& component : node->GetSceneObject().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->IsActiveAndEnabled())
                return {pointer, component.get(), handler};
        }
    }
    return {pointer};
}

void Input::RoutePointerDown(PointerId pointer, Vec2 position) {
    if (FindHeld(pointer))
        return;
    bool hitUi = false;
    HeldPointer held = HandlerAt(pointer, position, hitUi);
    Joystick* joystick = ui_.PrimaryJoystick();
    if (!hitUi && joystick && joystick->GetMode() == Joystick::Mode::Floating) {
        held = {pointer, joystick, joystick};
    }
    // Stored even without a handler: the finger still counts in `TouchCount`, and its later moves
    // don't start looking for a target.
    pointers_.push_back(held);
    if (PointerHandler* handler = LiveHandler(held)) {
        detail::Guarded(held.owner.Get(), [&] { handler->OnPointerDown(pointer, position); });
    }
}

void Input::RoutePointerMove(PointerId pointer, Vec2 position) {
    const HeldPointer* held = FindHeld(pointer);
    if (!held)
        return;
    if (PointerHandler* handler = LiveHandler(*held)) {
        detail::Guarded(held->owner.Get(), [&] { handler->OnPointerDrag(pointer, position); });
    }
}

void Input::RoutePointerUp(PointerId pointer, Vec2 position) {
    const HeldPointer* found = FindHeld(pointer);
    if (!found)
        return;
    // A copy, because the erase below invalidates `found`. The pointer is dropped before the
    // callback, so the handler no longer sees it in `TouchCount`.
    const HeldPointer held = *found;
    std::erase_if(pointers_, [pointer](const HeldPointer& p) { return p.pointer == pointer; });
    PointerHandler* handler = LiveHandler(held);
    if (!handler)
        return;
    bool hitUi = false;
    // Searches again at the lift position and compares handlers, not graphics, so lifting over
    // another child of the same button still counts as inside.
    const bool inside = HandlerAt(pointer, position, hitUi).handler == handler;
    detail::Guarded(held.owner.Get(), [&] { handler->OnPointerUp(pointer, position, inside); });
}

// Setting a key to the state it already has changes nothing, so a repeated down doesn't raise the
// pressed flag again.
void Input::SetKey(Key key, bool down) {
    if (!Valid(key) || held_[Index(key)] == down)
        return;
    held_[Index(key)] = down;
    (down ? pressedThisFrame_ : releasedThisFrame_)[Index(key)] = true;
}

void Input::ReleaseEverything() {
    // The list is emptied before any callback runs, so handlers being cancelled see no pointers
    // held.
    const std::vector<HeldPointer> cancelled = std::move(pointers_);
    pointers_.clear();
    for (const HeldPointer& held : cancelled) {
        if (PointerHandler* handler = LiveHandler(held)) {
            detail::Guarded(held.owner.Get(), [&] { handler->OnPointerCancel(held.pointer); });
        }
    }
    for (std::size_t i = 0; i < held_.size(); ++i)
        SetKey(static_cast<Key>(i), false);
}

Input::HeldPointer* Input::FindHeld(PointerId pointer) {
    const auto it = std::find_if(pointers_.begin(), pointers_.end(),
                                 [pointer](const HeldPointer& held) { return held.pointer == pointer; });
    return it == pointers_.end() ? nullptr : &*it;
}

// The owner is checked first because `handler` is a raw pointer to the same component and may be
// used only while that component lives.
PointerHandler* Input::LiveHandler(const HeldPointer& held) {
    const Component* owner = held.owner.Get();
    return owner && owner->IsActiveAndEnabled() ? held.handler : nullptr;
}

}  // namespace Norix
