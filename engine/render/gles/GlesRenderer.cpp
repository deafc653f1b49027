// Shaders use only `#version 300 es` features that WebGL2 has as well. The 3D passes live in their own
// classes; this file orders them and draws the UI.
#include "engine/render/gles/GlesRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Norix {

namespace {

// Draws a frame with OpenGL ES: the shadow map first, then the cleared screen with opaque objects,
// projected shadows, sky and transparent objects, and the UI on top. The passes share one mesh
// cache, one instance buffer and the frame's statistics. GL state outlives each step, so every
// stage sets what it relies on. The UI shader maps pixels to clip space: x = 200 on a screen 800
// wide becomes -0.5.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec2 aField;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out vec2 vField;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);  // images are stored from the top row down
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vField = aField;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied by alpha. Sprites (premultiplied in their atlas) and plain colour: the texture times
// the colour. Text (vField.x > 0): the atlas holds the distance to the glyph's edge in alpha; the glyph fills
// above vField.x, its outline from vField.y up to it, both with an edge one screen pixel soft.
constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in vec2 vField;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (vField.x <= 0.0) {
        outColor = texel * vec4(vColor.rgb * vColor.a, vColor.a);
        return;
    }
    float distance = texel.a;
    float soft = max(fwidth(distance) * 0.5, 0.004);
    float fill = smoothstep(vField.x - soft, vField.x + soft, distance);
    float coverage = smoothstep(vField.y - soft, vField.y + soft, distance);
    vec4 color = mix(vOutlineColor, vColor, fill);
    float alpha = color.a * coverage;
    outColor = vec4(color.rgb * alpha, alpha);
}
)";

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string* error) {
    auto renderer = std::unique_ptr<GlesRenderer>(new GlesRenderer());
    // On failure the partly built renderer is destroyed on return, and the caller gets null.
    if (!renderer->Init(error))
        return nullptr;
    return renderer;
}

bool GlesRenderer::Init(std::string* error) {
    scenePass_ = ScenePass::Create(error);
    shadowPass_ = ShadowPass::Create(error);
    projectedShadowPass_ = ProjectedShadowPass::Create(error);
    skyPass_ = SkyPass::Create(error);
    uiShader_ = ShaderProgram::Build("ui", kUiVertex, kUiFragment, error);
    // Checked only after all five have been attempted, so one failure does not keep the others
    // from being built.
    if (!scenePass_ || !shadowPass_ || !projectedShadowPass_ || !skyPass_ || !uiShader_)
        return false;
    uiScreen_ = uiShader_->Uniform("uScreen");
    uiTexture_ = uiShader_->Uniform("uTexture");

    instances_ = std::make_unique<InstanceBuffer>();
    // The cache is given the instance buffer's handle, so that buffer has to exist first.
    meshes_ = std::make_unique<GpuMeshCache>(instances_->Handle());

    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiVertexBuffer_);
    glBindVertexArray(uiVertexArray_);
    // Each glVertexAttribPointer call records the buffer bound at that moment in the vertex array,
    // so this bind must come before them.
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glEnableVertexAttribArray(0);
    // Locations 0 to 4 match the layout numbers in kUiVertex, and the stride and offsets follow
    // UiVertex. A changed field has to be changed in all three places.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, outlineColor)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, field)));
    glBindVertexArray(0);
    return true;
}

GlesRenderer::~GlesRenderer() {
    // Released in the reverse of the order Init made them, the cache before the buffer whose
    // handle it was given.
    meshes_.reset();
    instances_.reset();
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiVertexBuffer_);
}

void GlesRenderer::Render(const RenderFrame& frame) {
    // The counts cover one frame; the passes and the UI add to them.
    stats_ = {};
    const bool shadowed = frame.scene.hasCamera && DrawShadowMap(frame.scene);
    // Makes the screen the target again, whatever the shadow pass left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLsizei width = static_cast<GLsizei>(frame.screenSize.x);
    const GLsizei height = static_cast<GLsizei>(frame.screenSize.y);
    glViewport(0, 0, width, height);
    const Color& clear = frame.scene.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the write masks, so with depth or stencil writes off the old values would
    // stay.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (frame.scene.hasCamera)
        DrawScene(frame.scene, shadowed);
    DrawUi(frame.uiGeometry, frame.screenSize);
    // Comes after all drawing, when every mesh and texture this frame needs has been asked for.
    meshes_->ReleaseUnused();
    textures_.ReleaseUnused();
}

bool GlesRenderer::DrawShadowMap(const DrawList& scene) {
    const ShadowView& shadow = scene.shadow;
    // False makes the scene draw without a shadow map. Projected shadows take this way out too, as
    // DrawScene draws them itself.
    if (!shadow.enabled || shadow.method != ShadowMethod::Map || shadow.casters.empty())
        return false;
    if (!shadowPass_->Render(scene.shadow, *meshes_, *instances_, stats_))
        return false;
    shadowPass_->BindMap(ScenePass::kShadowUnit);
    return true;
}

void GlesRenderer::DrawScene(const DrawList& scene, bool shadowed) {
    // Set in full each frame, because DrawUi leaves depth testing and culling off and blending on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    scenePass_->Begin(scene, shadowed);
    scenePass_->Draw(scene.opaque, *meshes_, *instances_, stats_);
    const ShadowView& shadow = scene.shadow;
    if (shadow.enabled && shadow.method == ShadowMethod::Projected)
        projectedShadowPass_->Draw(scene, *meshes_, *instances_, stats_);
    // Drawn before the transparent objects, so that they blend over the sky.
    skyPass_->Draw(scene, stats_);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent objects are still tested against the opaque ones' depth but write none, so they
    // do not cut holes in each other.
    glDepthMask(GL_FALSE);
    // Begun again because the projected shadow and sky passes have drawn in between.
    scenePass_->Begin(scene, shadowed);
    scenePass_->Draw(scene.transparent, *meshes_, *instances_, stats_);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlesRenderer::DrawUi(const UiGeometry& ui, Vec2 screenSize) {
    if (ui.batches.empty())
        return;
    // UI order comes from the draw list alone, so depth plays no part.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    uiShader_->Use();
    glUniform2f(uiScreen_, screenSize.x, screenSize.y);
    glUniform1i(uiTexture_, 0);
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    const std::size_t bytes = ui.vertices.size() * sizeof(UiVertex);
    // At least doubles: a buffer of 1000 bytes asked for 1200 becomes 2000, and asked for 5000
    // becomes 5000.
    if (bytes > uiBufferBytes_) {
        uiBufferBytes_ = std::max(bytes, uiBufferBytes_ * 2);  // grows seldom; later frames only refill it
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ui.vertices.data());
    for (const UiBatch& batch : ui.batches) {
        // Unit 0 is the one uTexture was pointed at above.
        textures_.Get(*batch.texture).Bind(GL_TEXTURE0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        ++stats_.uiDrawCalls;
        stats_.triangles += batch.vertexCount / 3;
    }
    glBindVertexArray(0);
}

void GlesRenderer::ReadPixels(int width, int height, Texture& image) const {
    if (width <= 0 || height <= 0)
        return;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL hands back the bottom row first, while Texture starts at the top: with height 3, row 0 is
    // copied from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The alpha that blending left in the framebuffer is replaced, so the saved image is opaque
    // throughout.
    for (std::size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    image.SetPixels(width, height, std::move(topDown));
}

}  // namespace Norix
