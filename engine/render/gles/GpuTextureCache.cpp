// Texture copies keyed by instance id (never reused), watched through the object's life flag.
#include "engine/render/gles/GpuTextureCache.h"

namespace Norix {

GpuTexture& GpuTextureCache::Get(const Texture& texture) {
    auto [it, added] = entries_.try_emplace(texture.InstanceId());
    if (added) {
        it->second = Entry{texture.Life(), std::make_unique<GpuTexture>(texture)};
    } else {
        it->second.gpu->Refresh(texture);
    }
    return *it->second.gpu;
}

void GpuTextureCache::ReleaseUnused() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.life->alive; });
}

}  // namespace Norix
