// The UI library's entries in the type registry.
#include "engine/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Norix {

// Hands each UI type to the process-wide type registry. Scene behaviours go through
// RegisterComponent, while SpriteCatalog takes RegisterAsset because it is registered as an asset
// rather than a component. A type added here also belongs in the list of registered names in
// UiTypes.h.
void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<RectTransform>();
    registry.RegisterComponent<Canvas>();
    registry.RegisterComponent<CanvasGroup>();
    registry.RegisterComponent<Image>();
    registry.RegisterComponent<TextLabel>();
    registry.RegisterComponent<Button>();
    registry.RegisterComponent<Joystick>();
    registry.RegisterComponent<HorizontalLayoutGroup>();
    registry.RegisterComponent<VerticalLayoutGroup>();
    registry.RegisterComponent<LayoutElement>();
    registry.RegisterComponent<ContentSizeFitter>();
    // SpriteCatalog is the one asset here, so it must not be moved in with the component calls
    // above.
    registry.RegisterAsset<SpriteCatalog>();
}

}  // namespace Norix
