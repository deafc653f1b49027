// Geometry replacement with index validation and bounds.
#include "engine/render/Mesh.h"

namespace Norix {

// Replaces the geometry all or nothing: the index checks come before any change, so a refused call
// keeps the old data, bounds and version.
bool Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        return false;
    for (std::uint32_t index : indices) {
        if (index >= vertices.size())
            return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    bounds_ = {};
    // A mesh without vertices keeps the default bounds, as there is no first position to start
    // from.
    if (!vertices_.empty()) {
        Vec3 min = vertices_.front().position, max = min;
        for (const MeshVertex& vertex : vertices_) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        bounds_ = Bounds::FromMinMax(min, max);
    }
    ++version_;
    return true;
}

}  // namespace Norix
