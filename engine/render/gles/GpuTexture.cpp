// RGBA8 upload; row 0 of the image lands at t = 0, so samplers flip v (see the UI shader).
#include "engine/render/gles/GpuTexture.h"

namespace Norix {

// Keeps one GL texture in step with a Texture: the constructor uploads at once, and Refresh
// uploads again only when the version has moved on. Upload binds on whichever unit is active, so
// Bind should be called after any refresh.
GpuTexture::GpuTexture(const Texture& texture) {
    glGenTextures(1, &texture_);
    Upload(texture);
}

GpuTexture::~GpuTexture() {
    glDeleteTextures(1, &texture_);
}

void GpuTexture::Refresh(const Texture& texture) {
    if (texture.Version() != version_)
        Upload(texture);
}

void GpuTexture::Upload(const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    version_ = texture.Version();
}

void GpuTexture::Bind(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace Norix
