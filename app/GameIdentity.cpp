// The engine starts with neutral names; the game's replace them.
#include "app/GameIdentity.h"

#include "engine/core/ApplicationInfo.h"

namespace Tractor {

void GameIdentity::Apply() {
    Norix::ApplicationInfo::SetProductName(kProductName);
    Norix::ApplicationInfo::SetCompanyName(kCompanyName);
}

}  // namespace Tractor
