// Marks the level's ground, whose plane destruction particles bounce on.
#pragma once

#include "engine/core/Component.h"

namespace Tractor {

class Ground final : public Norix::Component {};

}  // namespace Tractor
