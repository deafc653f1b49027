// Registers the data-driven UI components and assets with the TypeRegistry (call once at start-up; repeating
// is harmless).
#pragma once

namespace Norix {

// Components Norix.RectTransform, Norix.Canvas, Norix.CanvasGroup, Norix.Image, Norix.TextLabel,
// Norix.Button, Norix.Joystick, Norix.HorizontalLayoutGroup, Norix.VerticalLayoutGroup, Norix.LayoutElement,
// Norix.ContentSizeFitter; the asset Norix.SpriteCatalog.
void RegisterUiTypes();

}  // namespace Norix
