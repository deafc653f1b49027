// Stage fields as data files hold them; particle meshes are named primitives.
#include "game/world/StageOfDestructionDescription.h"

#include <string>

#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/DataError.h"

namespace Tractor {

// Passes the stage's fields to a visitor that may be reading or writing. The meshes need a detour,
// since data holds them as names: the current names are collected, visited as a list of strings,
// and turned back into meshes only when reading.
void StageOfDestructionDescription::VisitFields(Norix::FieldVisitor& v) {
    Norix::Field(v, "dropNumber", dropNumber);
    Norix::Field(v, "cost", cost);
    Norix::Field(v, "hitsForDestructing", hitsForDestructing);
    Norix::Field(v, "renderer", renderer);

    std::vector<std::string> names;
    for (const auto& mesh : particlesMeshes)
        names.push_back(mesh ? mesh->Name() : std::string());
    Norix::Field(v, "particlesMeshes", names);
    if (v.IsReading()) {
        // The new list is built aside and moved in at the end, so an unknown name throws while
        // particlesMeshes still holds its old content.
        std::vector<std::shared_ptr<const Norix::Mesh>> meshes;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto type = Norix::PrimitiveMesh::TypeFromName(names[i]);
            if (!type) {
                // The index counts from zero, so a bad second name is reported as
                // particlesMeshes[1].
                throw Norix::DataError("particlesMeshes[" + std::to_string(i) + "]",
                                       "unknown mesh \"" + names[i] +
                                           "\" (expected Box, Cylinder, Cone, Sphere, Capsule or Plane)");
            }
            meshes.push_back(Norix::PrimitiveMesh::Get(*type));
        }
        particlesMeshes = std::move(meshes);
    }
    Norix::Field(v, "sizeMultiplier", sizeMultiplier);
}

}  // namespace Tractor
