// Triangle geometry on the CPU: positions, normals and indices in local units, shared by the renderers
// that draw it. The GPU copy is made and refreshed by the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace Norix {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // unit length, pointing out of the surface
};

class Mesh final : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) { SetName(std::move(name)); }

    // Replaces the geometry; three indices per triangle, counter-clockwise seen from outside.
    // Indices past the vertex count are refused (the mesh keeps its old geometry and false is returned).
    bool SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    // The box around every vertex, in local units.
    const Bounds& LocalBounds() const { return bounds_; }
    // Changes whenever the geometry does; the GPU copy is refreshed when it differs.
    std::uint64_t Version() const { return version_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace Norix
