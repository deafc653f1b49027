// The marker has no behaviour; its destructor anchors the type's virtual table in this library.
#include "game/world/StoppingWall.h"

namespace Tractor {

StoppingWall::~StoppingWall() = default;

}  // namespace Tractor
