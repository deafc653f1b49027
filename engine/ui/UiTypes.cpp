// The UI library's entries in the type registry.
#include "engine/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Norix {

void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<RectTransform>();
    registry.RegisterComponent<Canvas>();
    registry.RegisterComponent<Image>();
    registry.RegisterComponent<TextLabel>();
    registry.RegisterComponent<Button>();
    registry.RegisterComponent<Joystick>();
}

}  // namespace Norix
