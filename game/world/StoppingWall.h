// Marks a wall that stops the tractor from advancing while its crusher touches it.
#pragma once

#include "engine/core/Component.h"

namespace Tractor {

class StoppingWall final : public Norix::Component {
public:
    ~StoppingWall() override;
};

}  // namespace Tractor
