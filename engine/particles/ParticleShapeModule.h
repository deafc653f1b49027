// Where particles are born and which way they fly, in the system's own space (moved and turned with it).
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"

namespace Norix {

enum class ParticleShapeType : std::int32_t {
    Sphere = 0,      // inside the radius, flying outwards from the centre
    Hemisphere = 1,  // the upper (+Y) half of the sphere
    Cone = 2,        // on a disc of the radius across +Z, flying within `angle` of +Z
    Box = 3,         // inside the box, flying along +Z
};

struct ParticleShapeModule {
    bool enabled = true;  // false: born at the centre, flying along +Z
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;  // world units
    float angle = 25.0f;  // degrees from +Z (cone)
    Vec3 boxSize{1.0f};   // world units (box)

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);

    // A birth point and a unit direction in the system's space, drawn from `random`.
    void Sample(Random& random, Vec3& position, Vec3& direction) const;
};

}  // namespace Norix
