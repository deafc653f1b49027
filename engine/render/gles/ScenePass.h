// Lit, instanced drawing of the scene's batches: a hemisphere of ambient light, the sun with its shadow, and
// distance fog into the horizon. One program per way of reading the shadow map (none, one lookup, four), so
// a frame pays only for the filtering it uses. Needs a current context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/InstanceBuffer.h"
#include "engine/render/gles/RenderStats.h"
#include "engine/render/gles/ShaderProgram.h"

namespace Norix {

class ScenePass {
public:
    // The texture unit the shadow map is read from.
    static constexpr GLenum kShadowUnit = GL_TEXTURE1;

    // Null, with `error` set, when the driver refuses a shader.
    static std::unique_ptr<ScenePass> Create(std::string* error);

    // Chooses the program and sets the frame's uniforms; `shadowed` when the shadow map is bound and holds
    // this frame's casters.
    void Begin(const DrawList& scene, bool shadowed);
    // Draws `batches` with the program chosen by the last Begin.
    void Draw(const std::vector<DrawBatch>& batches, GpuMeshCache& meshes, InstanceBuffer& instances,
              RenderStats& stats) const;

private:
    struct Program {
        std::unique_ptr<ShaderProgram> shader;
        GLint viewProjection = -1, cameraPosition = -1, cameraForward = -1, color = -1, lightDirection = -1,
              lightColor = -1, ambient = -1, ground = -1, fogColor = -1, fog = -1, shadowViewProjection = -1,
              shadowMap = -1, shadowTexel = -1, shadowOffset = -1, shadowStrength = -1, shadowFade = -1;
    };
    enum Variant { kUnshadowed, kOneLookup, kFourLookups, kVariants };

    ScenePass() = default;
    static bool Build(Program& program, int lookups, std::string* error);

    std::array<Program, kVariants> programs_;
    const Program* current_ = nullptr;
};

}  // namespace Norix
