// What a UI object asks of the layout it sits in: the sizes its layout element sets, over those its content
// gives (a layout group on it, else a text label, else an image's catalogued sprite).
#pragma once

#include "engine/ui/LayoutSizes.h"

namespace Norix {

class RectTransform;
class UiSystem;

class LayoutUtility {
public:
    // Along `axis` (0 width, 1 height). Disabled components count as absent.
    static LayoutSizes SizesOf(const RectTransform& rect, int axis, const UiSystem& ui);
    // A child its parent's group leaves alone (an enabled LayoutElement that ignores layout).
    static bool IsIgnored(const RectTransform& rect);

private:
    static LayoutSizes ContentSizes(const RectTransform& rect, int axis, const UiSystem& ui);
};

}  // namespace Norix
