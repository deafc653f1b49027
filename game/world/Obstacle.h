// Marks an obstacle standing in the field (a rock, a fence, a pond, a ditch): its stopping walls stop the
// tractor, and whoever steers goes round them.
#pragma once

#include "engine/core/Component.h"

namespace Tractor {

class Obstacle final : public Norix::Component {};

}  // namespace Tractor
