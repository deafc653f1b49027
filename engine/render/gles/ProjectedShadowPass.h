// Shadows for software rasterisers: every caster is flattened along the light onto a plane just above the
// ground and darkens what it covers there, once per pixel (the stencil buffer counts), without reading any
// texture. Only the ground and what lies flat on it receive shadows. Needs a current context for its whole
// life.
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

class ProjectedShadowPass {
public:
    // World units above y = 0 that shadows are flattened onto: above the pads and roads lying on the ground.
    static constexpr float kPlaneHeight = 0.04f;

    // Null, with `error` set, when the driver refuses the shader.
    static std::unique_ptr<ProjectedShadowPass> Create(std::string* error);

    // Darkens the ground under the casters of `scene`, after its opaque batches and before the sky. Without
    // a stencil buffer overlapping shadows darken twice.
    void Draw(const DrawList& scene, GpuMeshCache& meshes, InstanceBuffer& instances, RenderStats& stats) const;

private:
    ProjectedShadowPass() = default;

    std::unique_ptr<ShaderProgram> program_;
    GLint viewProjection_ = -1, lightDirection_ = -1, planeHeight_ = -1, cameraPosition_ = -1,
          cameraForward_ = -1, shade_ = -1, fade_ = -1, fog_ = -1;
};

}  // namespace Norix
