// A directional light shining along its object's +Z, with the ambient light the scene gets alongside it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {

class Light final : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;                        // multiplies color
    Color ambientColor{0.42f, 0.45f, 0.5f, 1.0f};  // added to every lit surface, whatever its facing

    // The unit direction the light travels in (world).
    Vec3 Direction() const;

    // Fields in order: "color", "intensity", "ambientColor".
    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Norix
