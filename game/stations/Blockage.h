// Marks the parent of the barrier blocks that the level's completion scene blows away.
#pragma once

#include "engine/core/Component.h"

namespace Tractor {

class Blockage final : public Norix::Component {};

}  // namespace Tractor
