// How the particle system on the same scene object is drawn: camera-facing quads or a mesh per particle.
// It holds what to draw; the render library draws it (particles know nothing of render types).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Norix {

enum class ParticleRenderMode : std::int32_t {
    Billboard = 0,  // a square facing the camera, `size` wide
    Mesh = 1,       // the mesh, scaled by `size`
};

class ParticleSystemRenderer final : public Component {
public:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;

    // The mesh drawn in Mesh mode, shared (a render Mesh). When unset, the renderer uses the primitive mesh
    // named by MeshName().
    const std::shared_ptr<const Object>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Object> mesh) { mesh_ = std::move(mesh); }
    // A primitive mesh name from the data file ("Box", "Sphere", ...); empty: none.
    const std::string& MeshName() const { return meshName_; }
    // The render material, not owned; null (unset or destroyed) draws with the renderer's default.
    Object* GetMaterial() const { return material_.Get(); }

    // Fields in order: "renderMode", "mesh" (the primitive name), "material" (a reference).
    void VisitFields(FieldVisitor& visitor) override;

    // Joins and leaves the engine's ParticleRenderList.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Object> mesh_;
    std::string meshName_;
    Ref<Object> material_;
};

}  // namespace Norix
