// The application's list of scenes: the scene file of each build index (0 the start scene, then the levels).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace Norix {

class SceneList final : public Asset {
public:
    // Data-root relative scene file paths, by build index.
    std::vector<std::string> scenes;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Norix
