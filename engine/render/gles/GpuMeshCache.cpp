// Mesh copies keyed by instance id (never reused), watched through weak pointers.
#include "engine/render/gles/GpuMeshCache.h"

namespace Norix {

GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = entries_.try_emplace(mesh->InstanceId());
    if (added) {
        it->second = Entry{mesh, std::make_unique<GpuMesh>(*mesh, instanceBuffer_)};
    } else {
        it->second.gpu->Refresh(*mesh);
    }
    return *it->second.gpu;
}

void GpuMeshCache::ReleaseUnused() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace Norix
