// A layout group whose children follow one another top down.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Norix {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace Norix
