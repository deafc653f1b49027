// Multiplies the framebuffer by the shade (blend DST_COLOR, ZERO), faded out with distance and fog exactly as
// the mapped shadows are; the depth test keeps shadows behind and under objects hidden.
#include "engine/render/gles/ProjectedShadowPass.h"

#include "engine/render/gles/ShadowPass.h"

namespace Norix {

namespace {

// Redraws the shadow casters squashed onto a horizontal plane, using the scene's depth and a
// stencil count to decide which pixels to darken. The vertex shader slides each point along the
// light until it meets the plane: with light (0.6, -0.8, 0), a point 4 units above it moves 3
// units in x. This needs a light direction whose y is not zero. Create builds the program and
// looks up its uniforms; Draw sets them, changes the blend, depth and stencil state, and leaves
// the drawing itself to ShadowPass.
constexpr const char* kVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform float uPlaneHeight;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out float vDepth;
void main() {
    vec3 world = (Placement() * vec4(aPosition, 1.0)).xyz;
    world -= uLightDirection * ((world.y - uPlaneHeight) / uLightDirection.y);
    vDepth = dot(world - uCameraPosition, uCameraForward);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in float vDepth;
uniform vec3 uShade;
uniform vec2 uFade;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    float reach = clamp(vDepth * uFade.x + uFade.y, 0.0, 1.0) * (1.0 - clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0));
    outColor = vec4(mix(vec3(1.0), uShade, reach), 1.0);
}
)";

}  // namespace

std::unique_ptr<ProjectedShadowPass> ProjectedShadowPass::Create(std::string* error) {
    auto pass = std::unique_ptr<ProjectedShadowPass>(new ProjectedShadowPass());
    pass->program_ = ShaderProgram::Build("projected shadow", GpuMesh::VertexSource({}, kVertex).c_str(), kFragment,
                                            error);
    if (!pass->program_)
        return nullptr;
    const ShaderProgram& shader = *pass->program_;
    pass->viewProjection_ = shader.Uniform("uViewProjection");
    pass->lightDirection_ = shader.Uniform("uLightDirection");
    pass->planeHeight_ = shader.Uniform("uPlaneHeight");
    pass->cameraPosition_ = shader.Uniform("uCameraPosition");
    pass->cameraForward_ = shader.Uniform("uCameraForward");
    pass->shade_ = shader.Uniform("uShade");
    pass->fade_ = shader.Uniform("uFade");
    pass->fog_ = shader.Uniform("uFog");
    return pass;
}

void ProjectedShadowPass::Draw(const DrawList& scene, GpuMeshCache& meshes, InstanceBuffer& instances,
                               RenderStats& stats) const {
    const ShadowView& shadow = scene.shadow;
    program_->Use();
    const Mat4 viewProjection = scene.projection * scene.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(lightDirection_, scene.lightDirection.x, scene.lightDirection.y, scene.lightDirection.z);
    glUniform1f(planeHeight_, kPlaneHeight);
    glUniform3f(cameraPosition_, scene.cameraPosition.x, scene.cameraPosition.y, scene.cameraPosition.z);
    glUniform3f(cameraForward_, scene.cameraForward.x, scene.cameraForward.y, scene.cameraForward.z);
    glUniform3f(shade_, shadow.groundShade.r, shadow.groundShade.g, shadow.groundShade.b);
    const Vec2 fade = shadow.FadeLine();
    glUniform2f(fade_, fade.x, fade.y);
    const Vec2 fog = scene.sky.FogLine();
    glUniform2f(fog_, fog.x, fog.y);

    // Depth is still tested but not written, so what is drawn afterwards is tested against the
    // scene's own surfaces and not the flattened casters.
    glDepthMask(GL_FALSE);
    // Flattened, the faces towards the sun face up and cover the shadow once; those away from it face down.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // The result is the shader's colour times the framebuffer's, with nothing added; the shader's
    // alpha of 1 leaves the stored alpha unchanged.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_STENCIL_TEST);
    // A pixel passes only while its count is 0, and drawing it raises the count to 1, which turns
    // away later casters. Fragments that fail the depth test leave the count alone. The stencil
    // buffer must hold zeros before this pass.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    ShadowPass::DrawCasters(shadow, meshes, instances, stats);
    // Stencil testing, blending and depth writes are put back for the passes that follow; face
    // culling stays on.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace Norix
