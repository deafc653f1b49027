// Mesh renderer fields, registration and world bounds.
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/DataError.h"

namespace Norix {

// Resolves what a renderer is drawn with and where it stands, visits its stored fields, and enters
// it in the engine's RenderWorld while it is enabled. A mesh is stored by name only, so reading
// turns the name back into a shared primitive. The default material is a function-local static,
// built on the first call and shared by every renderer without its own.
const Material& MeshRenderer::DefaultMaterial() {
    static const Material material("Default", Color{0.8f, 0.8f, 0.8f, 1.0f});
    return material;
}

const Material& MeshRenderer::EffectiveMaterial() const {
    const Material* material = material_.Get();
    return material ? *material : DefaultMaterial();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_)
        return Bounds{GetTransform().Position(), Vec3(0.0f)};
    return mesh_->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::VisitFields(FieldVisitor& visitor) {
    const std::string current = mesh_ ? mesh_->Name() : std::string();
    std::string meshName = current;
    Field(visitor, "mesh", meshName);
    // An unchanged name keeps the current mesh, so one set from code whose name is no primitive
    // survives being read back.
    if (visitor.IsReading() && meshName != current) {
        const auto type = PrimitiveMesh::TypeFromName(meshName);
        if (!type) {
            throw DataError("mesh", "unknown mesh \"" + meshName +
                                        "\" (expected Box, Cylinder, Cone, Sphere, Capsule, Plane or Quad)");
        }
        mesh_ = PrimitiveMesh::Get(*type);
    }
    Field(visitor, "material", material_);
}

void MeshRenderer::OnEnable() {
    RenderWorld::Of(GetSceneObject().GetEngine()).Add(*this);
}

void MeshRenderer::OnDisable() {
    // Looked up rather than fetched with Of, which would make a world just to remove from it.
    if (auto* world = GetSceneObject().GetEngine().FindSubsystem<RenderWorld>())
        world->Remove(*this);
}

}  // namespace Norix
