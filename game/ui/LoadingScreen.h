// The loading picture: a screen without behaviour, shown while the game state is Initialization.
#pragma once

#include "game/state/ScreenBase.h"

namespace Tractor::UI {

class LoadingScreen final : public ScreenBase {};

}  // namespace Tractor::UI
