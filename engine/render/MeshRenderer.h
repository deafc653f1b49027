// Draws a mesh with a shared material at its object's transform, while active and enabled.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

namespace Norix {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;

    // The mesh drawn (shared; null draws nothing).
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    void SetMesh(PrimitiveType type) { mesh_ = PrimitiveMesh::Get(type); }

    // The shared material: its colour changes tint every renderer that uses it. Not owned; when it is
    // unset or destroyed the renderer draws with the default material.
    Material* GetMaterial() const { return material_.Get(); }
    void SetMaterial(Material* material) { material_ = material; }
    // What the renderer is drawn with: its material, or the default one.
    const Material& EffectiveMaterial() const;
    // Light grey, opaque; used where a renderer has no material.
    static const Material& DefaultMaterial();

    // The box around the mesh as placed in the world.
    Bounds WorldBounds() const;

    // Fields in order: "mesh" (a primitive's name: Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad),
    // "material".
    // An unknown mesh name throws DataError.
    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;

    std::shared_ptr<const Mesh> mesh_ = PrimitiveMesh::Get(PrimitiveType::Box);
    Ref<Material> material_;
    int worldSlot_ = -1;  // index in RenderWorld::Renderers(), -1 when not registered
};

}  // namespace Norix
