// A layout group whose children follow one another left to right.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Norix {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace Norix
