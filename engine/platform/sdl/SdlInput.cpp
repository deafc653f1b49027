// Mouse events that SDL makes up from touches are skipped, so a finger is never counted twice.
#include "engine/platform/sdl/SdlInput.h"

#include "engine/platform/sdl/SdlWindow.h"

namespace Norix {

// Sorts each SDL event into a window command, a key or a pointer action. Handle is the entry:
// window and key events go to their own handlers and may return a command, while other events are
// queued on the Input as pointer actions, or, when there is no Input, tested only for a finished
// tap. Mouse and finger positions both become bottom-left drawable pixels through the window, so
// the two kinds of pointer share one coordinate space. Nothing is remembered between events.
Key SdlInput::MapKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_F3:
            return Key::F3;
        default:
            return Key::Unknown;
    }
}

// Folds device and finger into one id, so equal finger numbers on two touch devices normally stay
// apart: touch 1, finger 2 gives 1000005. The sum is unsigned and may wrap; the mask then clears
// the top bit, which keeps the value clear of the mouse's -1.
PointerId SdlInput::FingerPointer(SDL_TouchID touch, SDL_FingerID finger) {
    const auto mixed = static_cast<std::uint64_t>(touch) * 1000003u + static_cast<std::uint64_t>(finger);
    return static_cast<PointerId>(mixed & 0x7FFFFFFFFFFFFFFFu);
}

// Finger positions are fractions of the window, so they scale by the drawable size directly, with
// y flipped: (0.25, 0.25) on a 720x1280 drawable becomes (180, 960).
Vec2 SdlInput::FingerPixels(float x, float y) const {
    const Vec2 drawable = window_.DrawableSize();
    return Vec2(x * drawable.x, (1.0f - y) * drawable.y);
}

WindowCommand SdlInput::Handle(const SDL_Event& event, Input* input) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowCommand::Quit;
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key, input);
        default:
            // Only pointer events depend on `input` here. Quit, window and key events were dealt
            // with above, so they still yield their commands while input is held back.
            if (!input)
                return IsPointerLifted(event) ? WindowCommand::Tap : WindowCommand::None;
            HandlePointer(event, *input);
            return WindowCommand::None;
    }
}

bool SdlInput::IsPointerLifted(const SDL_Event& event) {
    if (event.type == SDL_FINGERUP)
        return true;
    return event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID &&
           event.button.button == SDL_BUTTON_LEFT;
}

void SdlInput::HandlePointer(const SDL_Event& event, Input& input) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
                return;
            const Vec2 at =
                window_.ToScreenPixels(static_cast<float>(button.x), static_cast<float>(button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.QueuePointerDown(kMousePointer, at);
            } else {
                input.QueuePointerUp(kMousePointer, at);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            // Motion counts only while the left button is held, so hovering queues no moves for a
            // pointer that is not down.
            if (motion.which == SDL_TOUCH_MOUSEID || !(motion.state & SDL_BUTTON_LMASK))
                return;
            input.QueuePointerMove(kMousePointer, window_.ToScreenPixels(static_cast<float>(motion.x),
                                                                         static_cast<float>(motion.y)));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            const PointerId pointer = FingerPointer(finger.touchId, finger.fingerId);
            const Vec2 at = FingerPixels(finger.x, finger.y);
            if (event.type == SDL_FINGERDOWN) {
                input.QueuePointerDown(pointer, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.QueuePointerMove(pointer, at);
            } else {
                input.QueuePointerUp(pointer, at);
            }
            return;
        }
        default:
            return;
    }
}

WindowCommand SdlInput::HandleWindowEvent(const SDL_WindowEvent& event) const {
    // Events of another window must not resize, pause or quit this one.
    if (event.windowID != window_.Id())
        return WindowCommand::None;
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowCommand::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowCommand::FocusGained;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowCommand::Resized;
        case SDL_WINDOWEVENT_CLOSE:
            return WindowCommand::Quit;
        default:
            return WindowCommand::None;
    }
}

WindowCommand SdlInput::HandleKey(const SDL_KeyboardEvent& event, Input* input) {
    // A held key repeats its key-down event; without this, holding Esc or F11 would keep toggling.
    if (event.repeat)
        return WindowCommand::None;
    const Key key = MapKey(event.keysym.scancode);
    if (key == Key::Unknown)
        return WindowCommand::None;
    const bool down = event.type == SDL_KEYDOWN;
    // Key-ups are queued as well as key-downs, but commands come from the key-down alone, so one
    // press toggles once. A null `input` skips just the queueing, which lets Esc still return
    // TogglePause during a pause.
    if (input) {
        if (down) {
            input->QueueKeyDown(key);
        } else {
            input->QueueKeyUp(key);
        }
    }
    if (down && key == Key::Escape)
        return WindowCommand::TogglePause;
    if (down && key == Key::F11)
        return WindowCommand::ToggleFullscreen;
    return WindowCommand::None;
}

}  // namespace Norix
