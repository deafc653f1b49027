// Depth only, 16 bits, back faces: drawing the faces turned away from the sun keeps lit surfaces from
// shadowing themselves, and a one-sided ground never casts. A slope-scaled offset covers the rest.
#include "engine/render/gles/ShadowPass.h"

#include <string>

#include "engine/core/Log.h"

namespace Norix {

namespace {

// Renders scene depth from a light's view into a square depth texture. Create builds the program
// once; after that Render calls Prepare, which remakes the texture and framebuffer when the
// requested size changes and leaves the framebuffer bound, and then DrawCasters issues the draws.
// BindMap offers the result for sampling afterwards. The vertex source below has no version line
// and uses Placement() and aPosition without declaring them, so it compiles only after passing
// through GpuMesh::VertexSource.
constexpr const char* kDepthVertex = R"(
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (Placement() * vec4(aPosition, 1.0));
}
)";

// An empty main is enough: the rasteriser writes the depth, and the framebuffer has no colour
// attachment.
constexpr const char* kDepthFragment = R"(#version 300 es
precision highp float;
void main() {}
)";

}  // namespace

std::unique_ptr<ShadowPass> ShadowPass::Create(std::string* error) {
    auto pass = std::unique_ptr<ShadowPass>(new ShadowPass());
    // The string made by VertexSource is a temporary that lives until the end of this statement,
    // so its c_str() must not be kept beyond the Build call.
    pass->program_ = ShaderProgram::Build("shadow", GpuMesh::VertexSource({}, kDepthVertex).c_str(), kDepthFragment, error);
    if (!pass->program_)
        return nullptr;
    pass->viewProjection_ = pass->program_->Uniform("uViewProjection");
    return pass;
}

ShadowPass::~ShadowPass() {
    ReleaseMap();
}

// Zeroing both names makes a repeated call harmless. size_ is left alone, so a caller that goes on
// using the pass has to make a new map itself, as Prepare does.
void ShadowPass::ReleaseMap() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (depthTexture_)
        glDeleteTextures(1, &depthTexture_);
    framebuffer_ = depthTexture_ = 0;
}

bool ShadowPass::Prepare(int size, ShadowFilter filter) {
    if (size != size_) {
        ReleaseMap();
        // Recorded before the attempt, so a size that fails is not retried every frame: later
        // calls with it skip this block and return false at failed_. A different size clears the
        // flag and tries again.
        size_ = size;
        failed_ = false;
        glGenTextures(1, &depthTexture_);
        glBindTexture(GL_TEXTURE_2D, depthTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a shadow sampler returns the outcome of the test instead of the
        // depth: 1 where the reference is less than or equal to the stored value, otherwise 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Called even when filter_ already equals `filter`: a new texture starts with a mipmapped
        // minifying filter, and with its single level it would be incomplete for sampling.
        ApplyFilter(filter);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
        // Draw and read buffers belong to the framebuffer object, so setting them once per map is
        // enough.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            failed_ = true;
            Log::Error("The driver cannot draw a " + std::to_string(size) + "-texel shadow map; shadows are off");
        }
    }
    if (failed_)
        return false;
    if (filter != filter_)
        ApplyFilter(filter);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Linear filtering of a compared depth texture blends the results of the 2x2 texels around the point.
void ShadowPass::ApplyFilter(ShadowFilter filter) {
    const GLint mode = filter == ShadowFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    filter_ = filter;
}

bool ShadowPass::Render(const ShadowView& view, GpuMeshCache& meshes, InstanceBuffer& instances,
                        RenderStats& stats) {
    if (!Prepare(view.mapSize, view.filter))
        return false;
    glViewport(0, 0, size_, size_);
    // glClear respects the depth mask, so writing must be on before the clear or the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depths away from the light by 1.5 times the polygon's depth slope plus 2 of the
    // smallest resolvable steps; a slope of 0.01 per texel adds 0.015 plus those two steps.
    glPolygonOffset(1.5f, 2.0f);
    program_->Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    DrawCasters(view, meshes, instances, stats);
    // Offset and face culling go back to what ordinary drawing expects; the depth test and culling
    // stay enabled, and the viewport keeps the map's size.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    return true;
}

void ShadowPass::DrawCasters(const ShadowView& view, GpuMeshCache& meshes, InstanceBuffer& instances,
                             RenderStats& stats) {
    for (const ShadowCasterBatch& batch : view.casters) {
        // Upload comes first because it returns the instance count that the draw needs. A count of
        // 12 with a 500-triangle mesh adds one draw call and 6000 triangles.
        const GLsizei count = instances.Upload(batch.models);
        meshes.Get(batch.mesh).DrawInstanced(count);
        ++stats.shadowDrawCalls;
        stats.triangles += static_cast<std::size_t>(count) * batch.mesh->TriangleCount();
    }
}

void ShadowPass::BindMap(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glActiveTexture(GL_TEXTURE0);  // where texture uploads and the UI expect it
}

}  // namespace Norix
