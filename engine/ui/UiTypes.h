// Registers the data-driven UI components with the TypeRegistry (call once at start-up; repeating is
// harmless).
#pragma once

namespace Norix {

// Norix.RectTransform, Norix.Canvas, Norix.Image, Norix.TextLabel, Norix.Button, Norix.Joystick.
void RegisterUiTypes();

}  // namespace Norix
