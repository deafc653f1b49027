// The sun: a directional light shining along its object's +Z that may cast shadows, with the hemisphere of
// ambient light the scene gets alongside it (sky from above, ground bounce from below).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {

// Hard shadows sample the shadow map once; Soft ones filter it as far as the render quality allows.
enum class LightShadows : std::int32_t { None = 0, Hard = 1, Soft = 2 };

class Light final : public Component {
public:
    // Defaults for a bright outdoor scene on a phone: faces towards the sun a touch above their colour, faces
    // away from it at about 40%, shade cool and sunlight warm, so low-poly shapes read at a glance.
    Color color{1.0f, 0.94f, 0.82f, 1.0f};          // warm sunlight
    float intensity = 0.8f;                         // multiplies color
    Color ambientColor{0.46f, 0.52f, 0.62f, 1.0f};  // from the sky: what a surface facing up gets in shade
    Color groundColor{0.34f, 0.32f, 0.25f, 1.0f};   // bounced from the ground: what a surface facing down gets
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 0 no shadow, 1 the sun's light wholly blocked
    float shadowDistance = 50.0f;  // world units in front of the camera that receive shadows (fading out)

    // The unit direction the light travels in (world).
    Vec3 Direction() const;

    // Fields in order: "color", "intensity", "ambientColor", "groundColor", "shadows" (0 none, 1 hard,
    // 2 soft), "shadowStrength", "shadowDistance". Another value of "shadows" throws DataError.
    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Norix
