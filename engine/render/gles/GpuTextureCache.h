// GPU copies of the textures drawn, made on first use and released once their texture is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gles/GpuTexture.h"

namespace Norix {

class GpuTextureCache {
public:
    // The up-to-date GPU copy of `texture`.
    GpuTexture& Get(const Texture& texture);
    // Releases the copies of textures that no longer exist.
    void ReleaseUnused();

private:
    struct Entry {
        std::shared_ptr<detail::ObjectLife> life;
        std::unique_ptr<GpuTexture> gpu;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;  // by the texture's instance id
};

}  // namespace Norix
