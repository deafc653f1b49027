// Turns its object about the world's up axis at a steady rate: a sign of life in the showcase.
#pragma once

#include "engine/core/Component.h"

namespace Tractor {

class Spinner final : public Norix::Component {
public:
    float degreesPerSecond = 45.0f;

    void Update() override;
};

}  // namespace Tractor
