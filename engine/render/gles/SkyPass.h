// The sky behind everything: one screen-filling triangle at the far plane, drawn after the opaque batches so
// only the pixels they left uncovered are shaded. Above the horizon it fades from the horizon's haze to the
// zenith; below it lies open land at y = 0 that the fog fades into the horizon. Needs a current context for
// its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/gles/RenderStats.h"
#include "engine/render/gles/ShaderProgram.h"

namespace Norix {

class SkyPass {
public:
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Null, with `error` set, when the driver refuses the shader.
    static std::unique_ptr<SkyPass> Create(std::string* error);

    // Draws the sky of `scene` where the depth buffer is still clear; nothing without a sky or when the ground
    // fills the view.
    void Draw(const DrawList& scene, RenderStats& stats) const;

private:
    SkyPass() = default;

    std::unique_ptr<ShaderProgram> program_;
    GLint inverseViewProjection_ = -1, cameraPosition_ = -1, cameraForward_ = -1, zenith_ = -1, horizon_ = -1,
          ground_ = -1, fog_ = -1;
    GLuint vertexArray_ = 0;  // no attributes: the corners come from gl_VertexID
};

}  // namespace Norix
