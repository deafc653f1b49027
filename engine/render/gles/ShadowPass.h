// The shadow map: the depth of every shadow caster as the sun sees it, drawn into a depth texture that the
// scene's shader compares against. Remade when the map's size changes; filtered as the frame asks. Needs a
// current context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/InstanceBuffer.h"
#include "engine/render/gles/RenderStats.h"
#include "engine/render/gles/ShaderProgram.h"

namespace Norix {

class ShadowPass {
public:
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Null, with `error` set, when the driver refuses the depth shader.
    static std::unique_ptr<ShadowPass> Create(std::string* error);

    // Draws the casters of `view` into the map and leaves the map's framebuffer bound. False (nothing drawn,
    // logged once) when the driver cannot render into a depth texture of that size.
    bool Render(const ShadowView& view, GpuMeshCache& meshes, InstanceBuffer& instances, RenderStats& stats);
    // Draws every caster batch of `view` with the program in use, one draw call per mesh (the map's depth, or
    // the flattened shadows of ProjectedShadowPass).
    static void DrawCasters(const ShadowView& view, GpuMeshCache& meshes, InstanceBuffer& instances,
                            RenderStats& stats);
    // Binds the map, ready for comparison, to texture unit `unit`.
    void BindMap(GLenum unit) const;

private:
    ShadowPass() = default;
    bool Prepare(int size, ShadowFilter filter);
    void ApplyFilter(ShadowFilter filter);
    void ReleaseMap();

    std::unique_ptr<ShaderProgram> program_;
    GLint viewProjection_ = -1;
    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    int size_ = 0;
    ShadowFilter filter_ = ShadowFilter::Nearest;
    bool failed_ = false;  // the map could not be made at size_; reported once
};

}  // namespace Norix
