// The view ray of each corner is interpolated across the screen; the land below the horizon is the ray's
// meeting with y = 0, fogged by its view depth exactly as the scene's surfaces are.
#include "engine/render/gles/SkyPass.h"

namespace Norix {

namespace {

// Fills the background with one triangle whose corners are computed from gl_VertexID, so no vertex
// buffer is needed. Create links the program, looks up the uniforms and makes an empty vertex
// array; Draw sets the uniforms from the draw list, changes depth and culling state for its single
// call, then sets it back to fixed values. The vertex shader unprojects each corner to the far
// plane and subtracts the camera position to get the ray.
constexpr const char* kVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out highp vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// For a camera 10 units up and ray.y = -0.1, reach is 100 units along the ray; the dot product
// turns that into view depth for the fog. The 1e-4 floor avoids a division by zero at the horizon.
// Above it the square root speeds up the fade: ray.y = 0.25 is already halfway to the zenith.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(ray.y, 0.0, 1.0)));
    float reach = uCameraPosition.y / max(-ray.y, 1e-4);
    float fog = clamp(reach * dot(ray, uCameraForward) * uFog.x + uFog.y, 0.0, 1.0);
    vec3 land = mix(uGround, uHorizon, fog);
    outColor = vec4(ray.y >= 0.0 ? sky : land, 1.0);
}
)";

void SetColor(GLint location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

}  // namespace

std::unique_ptr<SkyPass> SkyPass::Create(std::string* error) {
    auto pass = std::unique_ptr<SkyPass>(new SkyPass());
    pass->program_ = ShaderProgram::Build("sky", kVertex, kFragment, error);
    if (!pass->program_)
        return nullptr;
    const ShaderProgram& shader = *pass->program_;
    pass->inverseViewProjection_ = shader.Uniform("uInverseViewProjection");
    pass->cameraPosition_ = shader.Uniform("uCameraPosition");
    pass->cameraForward_ = shader.Uniform("uCameraForward");
    pass->zenith_ = shader.Uniform("uZenith");
    pass->horizon_ = shader.Uniform("uHorizon");
    pass->ground_ = shader.Uniform("uGround");
    pass->fog_ = shader.Uniform("uFog");
    // Made only once the program exists; a pass dropped earlier deletes name 0, which GL ignores.
    glGenVertexArrays(1, &pass->vertexArray_);
    return pass;
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vertexArray_);
}

void SkyPass::Draw(const DrawList& scene, RenderStats& stats) const {
    const SkyView& sky = scene.sky;
    if (!sky.enabled || !sky.inView)
        return;
    program_->Use();
    // Takes clip-space corners back to world space, so the combined matrix must be invertible.
    const Mat4 inverse = glm::inverse(scene.projection * scene.view);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(cameraPosition_, scene.cameraPosition.x, scene.cameraPosition.y, scene.cameraPosition.z);
    glUniform3f(cameraForward_, scene.cameraForward.x, scene.cameraForward.y, scene.cameraForward.z);
    SetColor(zenith_, sky.zenith);
    SetColor(horizon_, sky.horizon);
    SetColor(ground_, sky.ground);
    // Slope and offset of fog over view depth: a pair of (0.005, -0.25) gives no fog up to depth
    // 50 and full fog from 250.
    const Vec2 fog = sky.FogLine();
    glUniform2f(fog_, fog.x, fog.y);
    // The triangle's depth is exactly 1.0, equal to a buffer cleared to 1.0, so GL_LESS would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the whole screen
    // square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    ++stats.sceneDrawCalls;
    ++stats.triangles;
}

}  // namespace Norix
