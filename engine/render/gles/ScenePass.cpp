// The lit shader, compiled once per shadow lookup count. Light is worked out per vertex (exact on the flat faces
// of low-poly meshes, and what keeps a software rasteriser's pixels cheap); shadow and fog per pixel. The
// receiver's position is pushed along its normal by about a texel before it is looked up in the map, which
// keeps lit slopes from shadowing themselves.
#include "engine/render/gles/ScenePass.h"

namespace Norix {

namespace {

// Lights and fogs the instanced batches with one of three programs built from the same two
// sources, told apart by SHADOW_LOOKUPS. The vertex shader keeps ambient and direct light in
// separate outputs, so that the fragment shader can dim the sun alone where a shadow falls.
// Ambient runs from uGround for normals facing down to uAmbient for those facing up, with an even
// mix at the horizontal. Begin picks the program and sets what is constant for the frame, and must
// run before Draw, which adds the colour and instances of each batch.
constexpr const char* kVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGround;
out vec3 vAmbient;
out vec3 vDirect;
out float vAlpha;
out float vDepth;
#if SHADOW_LOOKUPS > 0
uniform mat4 uShadowViewProjection;
uniform float uShadowOffset;
out highp vec3 vShadow;
#endif
void main() {
    vec4 world = Placement() * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec4 color = uColor * aTint;
    vAmbient = color.rgb * mix(uGround, uAmbient, normal.y * 0.5 + 0.5);
    vDirect = color.rgb * uLightColor * max(dot(normal, -uLightDirection), 0.0);
    vAlpha = color.a;
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
#if SHADOW_LOOKUPS > 0
    vShadow = (uShadowViewProjection * vec4(world.xyz + normal * uShadowOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The shadow sampler compares the receiver's depth with the map and gives the lit share. Four
// lookups are spread 0.75 texel from the centre and averaged to soften the edge. Points outside
// the map count as sunlit, because reach is 0 there. With strength 0.6, reach 0.5 and a lit share
// of 0.25, Sunlit gives 1 - 0.6 * 0.5 * 0.75 = 0.775.
constexpr const char* kFragment = R"(
precision highp float;
in vec3 vAmbient;
in vec3 vDirect;
in float vAlpha;
in float vDepth;
uniform vec3 uFogColor;
uniform vec2 uFog;
#if SHADOW_LOOKUPS > 0
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec2 uShadowFade;
float Sunlit() {
#if SHADOW_LOOKUPS == 1
    float lit = texture(uShadowMap, vShadow);
#else
    float d = uShadowTexel * 0.75;
    float lit = 0.25 * (texture(uShadowMap, vShadow + vec3(-d, -d, 0.0)) +
                        texture(uShadowMap, vShadow + vec3(d, -d, 0.0)) +
                        texture(uShadowMap, vShadow + vec3(-d, d, 0.0)) +
                        texture(uShadowMap, vShadow + vec3(d, d, 0.0)));
#endif
    bool inside = all(lessThan(abs(vShadow.xy - 0.5), vec2(0.5)));
    float reach = inside ? clamp(vDepth * uShadowFade.x + uShadowFade.y, 0.0, 1.0) : 0.0;
    return 1.0 - uShadowStrength * reach * (1.0 - lit);
}
#else
float Sunlit() { return 1.0; }
#endif
out vec4 outColor;
void main() {
    vec3 lit = vAmbient + vDirect * Sunlit();
    float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
    outColor = vec4(mix(lit, uFogColor, fog), vAlpha);
}
)";

void SetColor(GLint location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

void SetVector(GLint location, const Vec3& vector) {
    glUniform3f(location, vector.x, vector.y, vector.z);
}

// World units of one shadow map texel, from the width the orthographic projection covers.
float ShadowTexelWorld(const ShadowView& shadow) {
    // Matrices are indexed by column first, so these three values are the first row: how clip x
    // changes along each world axis. Its length is the scale in clip units per world unit,
    // whichever way the light is turned.
    const float scaleX = glm::length(Vec3(shadow.viewProjection[0][0], shadow.viewProjection[1][0],
                                          shadow.viewProjection[2][0]));
    // Clip space is 2 units wide. A scale of 0.02 covers 100 world units, which over 2000 texels
    // makes 0.05 units each.
    return 2.0f / scaleX / static_cast<float>(shadow.mapSize);
}

}  // namespace

std::unique_ptr<ScenePass> ScenePass::Create(std::string* error) {
    auto pass = std::unique_ptr<ScenePass>(new ScenePass());
    // Lookup counts in the order of the Variant enum, since Begin uses the enum value to index
    // programs_.
    const int lookups[kVariants] = {0, 1, 4};
    for (int variant = 0; variant < kVariants; ++variant) {
        // The first failure gives up on the whole pass; programs already built are freed along
        // with it.
        if (!Build(pass->programs_[variant], lookups[variant], error))
            return nullptr;
    }
    return pass;
}

bool ScenePass::Build(Program& program, int lookups, std::string* error) {
    // The newline matters, as a preprocessor directive runs to the end of its line. Both stages
    // get the same define, so their shadow inputs and outputs match.
    const std::string define = "#define SHADOW_LOOKUPS " + std::to_string(lookups) + "\n";
    const std::string name = "scene (" + std::to_string(lookups) + " shadow lookups)";
    const std::string fragment = "#version 300 es\n" + define + kFragment;
    program.shader =
        ShaderProgram::Build(name.c_str(), GpuMesh::VertexSource(define, kVertex).c_str(), fragment.c_str(), error);
    if (!program.shader)
        return false;
    const ShaderProgram& shader = *program.shader;
    program.viewProjection = shader.Uniform("uViewProjection");
    program.cameraPosition = shader.Uniform("uCameraPosition");
    program.cameraForward = shader.Uniform("uCameraForward");
    program.color = shader.Uniform("uColor");
    program.lightDirection = shader.Uniform("uLightDirection");
    program.lightColor = shader.Uniform("uLightColor");
    program.ambient = shader.Uniform("uAmbient");
    program.ground = shader.Uniform("uGround");
    program.fogColor = shader.Uniform("uFogColor");
    program.fog = shader.Uniform("uFog");
    // The program without lookups declares none of the shadow uniforms from here on, and Begin
    // returns before setting them for it.
    program.shadowViewProjection = shader.Uniform("uShadowViewProjection");
    program.shadowMap = shader.Uniform("uShadowMap");
    program.shadowTexel = shader.Uniform("uShadowTexel");
    program.shadowOffset = shader.Uniform("uShadowOffset");
    program.shadowStrength = shader.Uniform("uShadowStrength");
    program.shadowFade = shader.Uniform("uShadowFade");
    return true;
}

void ScenePass::Begin(const DrawList& scene, bool shadowed) {
    const ShadowView& shadow = scene.shadow;
    Variant variant = kUnshadowed;
    // Any filter other than Smooth gets the single lookup.
    if (shadowed)
        variant = shadow.filter == ShadowFilter::Smooth ? kFourLookups : kOneLookup;
    const Program& program = programs_[variant];
    // Points into programs_, which lives as long as the pass. Draw dereferences it without a
    // check.
    current_ = &program;
    // Uniform calls act on the program in use, so this must come before them.
    program.shader->Use();
    const Mat4 viewProjection = scene.projection * scene.view;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    SetVector(program.cameraPosition, scene.cameraPosition);
    SetVector(program.cameraForward, scene.cameraForward);
    SetVector(program.lightDirection, scene.lightDirection);
    SetColor(program.lightColor, scene.lightColor);
    SetColor(program.ambient, scene.ambientColor);
    SetColor(program.ground, scene.groundColor);
    // Fog fades into the sky's horizon colour, so that distant meshes merge with the sky behind
    // them.
    SetColor(program.fogColor, scene.sky.horizon);
    const Vec2 fog = scene.sky.FogLine();
    glUniform2f(program.fog, fog.x, fog.y);
    if (variant == kUnshadowed)
        return;
    glUniformMatrix4fv(program.shadowViewProjection, 1, GL_FALSE, &shadow.viewProjection[0][0]);
    // A sampler uniform takes the unit's index, not its enum: GL_TEXTURE1 becomes 1.
    glUniform1i(program.shadowMap, static_cast<GLint>(kShadowUnit - GL_TEXTURE0));
    // One texel in texture coordinates, for spacing the lookups; the offset below is in world
    // units because it moves the vertex position.
    glUniform1f(program.shadowTexel, 1.0f / static_cast<float>(shadow.mapSize));
    glUniform1f(program.shadowOffset, ShadowTexelWorld(shadow) * 1.5f);
    glUniform1f(program.shadowStrength, shadow.strength);
    const Vec2 fade = shadow.FadeLine();
    glUniform2f(program.shadowFade, fade.x, fade.y);
}

void ScenePass::Draw(const std::vector<DrawBatch>& batches, GpuMeshCache& meshes, InstanceBuffer& instances,
                     RenderStats& stats) const {
    for (const DrawBatch& batch : batches) {
        // A batch with nothing to draw is skipped before it costs an upload or counts as a draw
        // call.
        if (batch.instances.empty() || !batch.mesh)
            continue;
        // Every batch overwrites the same buffer, so its upload and draw must stay paired.
        // Fetching the mesh in between may create or refresh its GPU copy, but that leaves the
        // instance data alone.
        const GLsizei count = instances.Upload(batch.instances);
        glUniform4f(current_->color, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
        meshes.Get(batch.mesh).DrawInstanced(count);
        ++stats.sceneDrawCalls;
        stats.instances += batch.instances.size();
        // Counts triangles as drawn: 10 instances of a 12-triangle mesh add 120.
        stats.triangles += batch.instances.size() * batch.mesh->TriangleCount();
    }
}

}  // namespace Norix
