// Draws a built frame with OpenGL ES 3.0 (the WebGL2 subset): the scene's instanced batches, opaque then
// blended, lit by one directional light and an ambient term, then the UI on top. Needs the context it was
// created in to be current for every call and for its destruction.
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
#include "engine/render/gles/ShaderProgram.h"

namespace Norix {

struct RenderStats {
    std::size_t sceneDrawCalls = 0;  // one per mesh and material
    std::size_t uiDrawCalls = 0;     // one per run of UI items sharing a texture
    std::size_t instances = 0;
    std::size_t triangles = 0;
};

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
    void DrawScene(const DrawList& scene);
    void DrawInstances(const DrawBatch& batch);
    void DrawUi(const UiGeometry& ui, Vec2 screenSize);

    std::unique_ptr<ShaderProgram> meshShader_;
    std::unique_ptr<ShaderProgram> uiShader_;
    GLint meshViewProjection_ = -1, meshColor_ = -1, meshLightDirection_ = -1, meshLightColor_ = -1,
          meshAmbient_ = -1;
    GLint uiScreen_ = -1, uiTexture_ = -1;
    GLuint instanceBuffer_ = 0;
    GLuint uiVertexArray_ = 0, uiVertexBuffer_ = 0;
    std::size_t uiBufferBytes_ = 0;  // allocated size of the UI's vertex buffer
    std::unique_ptr<GpuMeshCache> meshes_;
    GpuTextureCache textures_;
    std::vector<GpuInstance> instances_;  // scratch, reused every batch
    RenderStats stats_;
};

}  // namespace Norix
