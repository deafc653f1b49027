// Sampling of the emission shapes; points inside volumes are uniform.
#include "engine/particles/ParticleShapeModule.h"

#include <algorithm>
#include <cmath>

namespace Norix {

// Exposes the shape settings to a visitor and draws birth points and directions from them, one
// switch case per shape.
void ParticleShapeModule::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "enabled", enabled);
    Field(visitor, "shapeType", shapeType);
    Field(visitor, "radius", radius);
    Field(visitor, "angle", angle);
    Field(visitor, "boxSize", boxSize);
}

void ParticleShapeModule::Sample(Random& random, Vec3& position, Vec3& direction) const {
    const Vec3 forward(0.0f, 0.0f, 1.0f);
    position = Vec3(0.0f);
    direction = forward;
    if (!enabled)
        return;
    const float r = std::max(0.0f, radius);
    switch (shapeType) {
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            const Vec3 outward = random.OnUnitSphere();
            // Folding the lower half upwards keeps the directions evenly spread.
            direction = shapeType == ParticleShapeType::Hemisphere
                            ? Vec3(outward.x, std::abs(outward.y), outward.z)
                            : outward;
            // Volume grows with the cube of distance, so the cube root evens out the density: a
            // draw of 0.125 with radius 2 lands at distance 1.
            position = direction * (r * std::cbrt(random.Value()));
            return;
        }
        case ParticleShapeType::Cone: {
            const Vec2 disc = random.InsideUnitCircle();
            const float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
            position = Vec3(disc.x * r, disc.y * r, 0.0f);
            // The unscaled disc point sets the tilt: the centre flies straight, the rim at the
            // full angle, even with radius 0.
            direction = glm::normalize(forward + Vec3(disc.x, disc.y, 0.0f) * spread);
            return;
        }
        case ParticleShapeType::Box:
            position = Vec3(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)) *
                       boxSize;
            return;
    }
}

}  // namespace Norix
