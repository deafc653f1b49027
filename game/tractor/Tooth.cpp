// The tooth's cached transform.
#include "game/tractor/Tooth.h"

namespace Tractor {

Norix::Transform& Tooth::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

}  // namespace Tractor
