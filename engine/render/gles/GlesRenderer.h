// Draws a built frame with OpenGL ES 3.0 (the WebGL2 subset): the sun's shadow map (or, at low quality,
// shadows projected onto the ground after the opaque batches), the scene's opaque instanced batches, the sky
// where they left the screen uncovered, the blended batches, then the UI on top.
// Needs the context it was created in to be current for every call and for its destruction.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/GpuTextureCache.h"
#include "engine/render/gles/InstanceBuffer.h"
#include "engine/render/gles/ProjectedShadowPass.h"
#include "engine/render/gles/RenderStats.h"
#include "engine/render/gles/ScenePass.h"
#include "engine/render/gles/ShaderProgram.h"
#include "engine/render/gles/ShadowPass.h"
#include "engine/render/gles/SkyPass.h"

namespace Norix {

class GlesRenderer {
public:
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Compiles the shaders in the current context; null, with `error` set, when the driver refuses them.
    static std::unique_ptr<GlesRenderer> Create(std::string* error);

    // Draws `frame` into the current framebuffer over its whole `screenSize`.
    void Render(const RenderFrame& frame);
    const RenderStats& LastFrame() const { return stats_; }

    // Copies the framebuffer's pixels as drawn into `image` (rows from the top, alpha forced opaque), for
    // screenshots.
    void ReadPixels(int width, int height, Texture& image) const;

private:
    GlesRenderer() = default;
    bool Init(std::string* error);
    // Draws the shadow map when the scene's shadows use one; whether it holds this frame's casters.
    bool DrawShadowMap(const DrawList& scene);
    void DrawScene(const DrawList& scene, bool shadowed);
    void DrawUi(const UiGeometry& ui, Vec2 screenSize);

    std::unique_ptr<ScenePass> scenePass_;
    std::unique_ptr<ShadowPass> shadowPass_;
    std::unique_ptr<ProjectedShadowPass> projectedShadowPass_;
    std::unique_ptr<SkyPass> skyPass_;
    std::unique_ptr<ShaderProgram> uiShader_;
    GLint uiScreen_ = -1, uiTexture_ = -1;
    GLuint uiVertexArray_ = 0, uiVertexBuffer_ = 0;
    std::unique_ptr<InstanceBuffer> instances_;
    std::size_t uiBufferBytes_ = 0;  // allocated size of the UI's vertex buffer
    std::unique_ptr<GpuMeshCache> meshes_;
    GpuTextureCache textures_;
    RenderStats stats_;
};

}  // namespace Norix
