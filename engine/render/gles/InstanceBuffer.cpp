// Normal matrices are worked out on the CPU so non-uniform scale lights correctly without per-vertex inverses.
#include "engine/render/gles/InstanceBuffer.h"

#include <cstring>

namespace Norix {

namespace {

// Both Upload overloads fill the staging array and end in Send, which replaces the GL buffer's
// contents and returns the instance count to draw with. A draw must follow its own upload before
// the next one.
void CopyModel(const Mat4& model, GpuInstance& instance) {
    std::memcpy(instance.model, &model[0][0], sizeof(instance.model));
}

}  // namespace

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer_);
}

GLsizei InstanceBuffer::Upload(const std::vector<DrawInstance>& instances) {
    staging_.resize(instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const DrawInstance& drawn = instances[i];
        GpuInstance& instance = staging_[i];
        CopyModel(drawn.model, instance);
        // The inverse transpose keeps normals perpendicular to stretched surfaces: a scale of (2,
        // 1, 1) gives (0.5, 1, 1) here. The shader normalizes the result.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(drawn.model)));
        std::memcpy(instance.normal, &normal[0][0], sizeof(instance.normal));
        instance.tint[0] = drawn.tint.r;
        instance.tint[1] = drawn.tint.g;
        instance.tint[2] = drawn.tint.b;
        instance.tint[3] = drawn.tint.a;
    }
    return Send();
}

GLsizei InstanceBuffer::Upload(const std::vector<Mat4>& models) {
    staging_.resize(models.size());
    // Normals and tints keep whatever the staging array held before, so only shaders that ignore
    // them may draw from this upload.
    for (std::size_t i = 0; i < models.size(); ++i)
        CopyModel(models[i], staging_[i]);
    return Send();
}

GLsizei InstanceBuffer::Send() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The buffer keeps its name while its storage is replaced, so vertex arrays pointing at it
    // stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(GpuInstance)), staging_.data(),
                 GL_STREAM_DRAW);
    return static_cast<GLsizei>(staging_.size());
}

}  // namespace Norix
