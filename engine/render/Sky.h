// What lies beyond the scene's objects: a sky that fades from the zenith to a hazy horizon, open land below
// the horizon, and the distance fog that fades everything into the horizon's colour. Without a Sky the screen
// is cleared to the camera's background colour and nothing is fogged.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {

class Sky final : public Component {
public:
    Color zenithColor{0.3f, 0.55f, 0.9f, 1.0f};
    Color horizonColor{0.78f, 0.87f, 0.95f, 1.0f};  // also the fog's colour
    Color groundColor{0.42f, 0.56f, 0.3f, 1.0f};    // the land beyond the scene's objects, at the height y = 0
    float fogStart = 45.0f;                          // view depth (world units) where the fog begins
    float fogEnd = 160.0f;                           // where it hides everything; kept beyond fogStart

    // Fields in order: "zenithColor", "horizonColor", "groundColor", "fogStart", "fogEnd".
    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Norix
