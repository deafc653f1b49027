// A texture's GPU copy, refreshed when the texture changes. Needs a current context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/render/Texture.h"

namespace Norix {

class GpuTexture {
public:
    explicit GpuTexture(const Texture& texture);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // Uploads the pixels again when the texture has changed since the last upload.
    void Refresh(const Texture& texture);
    void Bind(GLenum unit) const;

private:
    void Upload(const Texture& texture);

    GLuint texture_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace Norix
