// Turns SDL's events into the engine's input: the mouse and fingers as touches (origin bottom-left, y up),
// the arrow keys and WASD by their position on the keyboard, and the window events the front end handles.
#pragma once

#include <SDL.h>

#include "engine/ui/Input.h"

namespace Norix {

class SdlWindow;

// What an event asks of the front end besides input.
enum class WindowCommand {
    None,
    Quit,              // the window was closed
    TogglePause,       // Esc
    ToggleFullscreen,  // F11
    FocusLost,
    FocusGained,
    Resized,
    Tap,  // a click or a lifted finger while input is held back (paused)
};

class SdlInput {
public:
    // The mouse's pointer id; fingers get non-negative ids.
    static constexpr PointerId kMousePointer = -1;

    explicit SdlInput(const SdlWindow& window) : window_(window) {}

    // Queues what `event` means for `input` (null: input is held back, as while paused) and says what else
    // it asks for.
    WindowCommand Handle(const SDL_Event& event, Input* input);

    // The engine key for a keyboard position, or Key::Unknown.
    static Key MapKey(SDL_Scancode scancode);
    static PointerId FingerPointer(SDL_TouchID touch, SDL_FingerID finger);

private:
    WindowCommand HandleWindowEvent(const SDL_WindowEvent& event) const;
    // The left mouse button or a finger let go (the end of a tap).
    static bool IsPointerLifted(const SDL_Event& event);
    static WindowCommand HandleKey(const SDL_KeyboardEvent& event, Input* input);
    void HandlePointer(const SDL_Event& event, Input& input) const;
    // A finger's normalised position (0..1 from the top-left) in screen pixels.
    Vec2 FingerPixels(float x, float y) const;

    const SdlWindow& window_;
};

}  // namespace Norix
