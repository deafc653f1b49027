// Planes that particles bounce off: transforms (through their position, facing their up axis) and plane
// equations. Particles are kept on the side the normal points to.
#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Norix {

struct ParticleCollisionModule {
    bool enabled = false;
    std::vector<Ref<Transform>> planes;  // a destroyed transform is skipped
    std::vector<Vec4> worldPlanes;       // (a, b, c, d): a x + b y + c z + d = 0, kept where it is above 0
    float dampen = 0.0f;                 // share of the speed lost at each hit, 0 to 1
    float bounce = 1.0f;                 // share of the speed into the plane sent back out, 0 to 2
    float lifetimeLoss = 0.0f;           // share of the start lifetime lost at each hit, 0 to 1
    float radiusScale = 1.0f;            // a particle's collision radius is this times half its size

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);

    // Adds a plane unless it is already listed, so an effect set up again for each use does not pile up
    // planes.
    void AddPlane(Transform& plane);
};

}  // namespace Norix
