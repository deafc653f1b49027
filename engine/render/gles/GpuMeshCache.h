// GPU copies of the meshes drawn, made on first use and released once their mesh is gone.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gles/GpuMesh.h"

namespace Norix {

class GpuMeshCache {
public:
    explicit GpuMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}

    // The up-to-date GPU copy of `mesh`.
    GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Releases the copies of meshes that no longer exist.
    void ReleaseUnused();

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
    };
    GLuint instanceBuffer_;
    std::unordered_map<std::uint64_t, Entry> entries_;  // by the mesh's instance id
};

}  // namespace Norix
