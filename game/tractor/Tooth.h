// One tooth on a crusher disk.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

namespace Tractor {

class Tooth final : public Norix::Component {
public:
    // World position and rotation of the tooth.
    Norix::Vec3 Position() { return CacheTransform().Position(); }
    Norix::Quat Rotation() { return CacheTransform().Rotation(); }
    // The tooth's transform, looked up on first use and kept.
    Norix::Transform& CacheTransform();

private:
    Norix::Transform* cacheTransform = nullptr;
};

}  // namespace Tractor
