// Content first, then the layout element's set values on top; a preferred size is never below the minimum.
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
// Works out what one rect asks of its parent's layout along one axis. SizesOf starts from the
// first enabled content source, then lets an enabled LayoutElement replace each value it has set.
// A nested group answers with the sizes it last stored, so its own LayoutFromContent must have run
// before, which the deepest-first pass provides.
template <class T>
const T* Enabled(const SceneObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}
}  // namespace

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    const LayoutElement* element = Enabled<LayoutElement>(rect.GetSceneObject());
    return element && element->IgnoreLayout();
}

LayoutSizes LayoutUtility::ContentSizes(const RectTransform& rect, int axis, const UiSystem& ui) {
    const SceneObject& object = rect.GetSceneObject();
    // A group wins even if it asks for 0; a label or image on the same object is then not
    // consulted.
    if (const LayoutGroup* group = Enabled<LayoutGroup>(object))
        return group->Sizes(axis);
    if (const TextLabel* label = Enabled<TextLabel>(object))
        return {0.0f, label->PreferredSize(ui)[axis], 0.0f};
    if (const Image* image = Enabled<Image>(object))
        return {0.0f, image->NativeSize(ui)[axis], 0.0f};
    return {};
}

LayoutSizes LayoutUtility::SizesOf(const RectTransform& rect, int axis, const UiSystem& ui) {
    LayoutSizes sizes = ContentSizes(rect, axis, ui);
    if (const LayoutElement* element = Enabled<LayoutElement>(rect.GetSceneObject())) {
        if (element->MinSize(axis) >= 0.0f)
            sizes.min = element->MinSize(axis);
        if (element->PreferredSize(axis) >= 0.0f)
            sizes.preferred = element->PreferredSize(axis);
        if (element->FlexibleSize(axis) >= 0.0f)
            sizes.flexible = element->FlexibleSize(axis);
    }
    // An element that sets only min 50 over a label preferring 30 ends at 50 and 50. The shrinking
    // in LayoutGroup relies on preferred not being below min.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace Norix
