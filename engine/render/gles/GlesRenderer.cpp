// Shaders use only `#version 300 es` features that WebGL2 has as well. Normal matrices are worked out on the
// CPU so non-uniform scale lights correctly without per-vertex inverses.
#include "engine/render/gles/GlesRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Norix {

namespace {

constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vTint;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vTint = aTint;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vTint;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec4 color = uColor * vTint;
    outColor = vec4(color.rgb * (uAmbient + uLightColor * diffuse), color.a);
}
)";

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
precision mediump float;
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

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

GpuInstance ToInstance(const DrawInstance& drawn) {
    GpuInstance instance;
    std::memcpy(instance.model, &drawn.model[0][0], sizeof(instance.model));
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(drawn.model)));
    std::memcpy(instance.normal, &normal[0][0], sizeof(instance.normal));
    const Color& tint = drawn.tint;
    instance.tint[0] = tint.r;
    instance.tint[1] = tint.g;
    instance.tint[2] = tint.b;
    instance.tint[3] = tint.a;
    return instance;
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string* error) {
    auto renderer = std::unique_ptr<GlesRenderer>(new GlesRenderer());
    if (!renderer->Init(error))
        return nullptr;
    return renderer;
}

bool GlesRenderer::Init(std::string* error) {
    meshShader_ = ShaderProgram::Build("mesh", kMeshVertex, kMeshFragment, error);
    uiShader_ = ShaderProgram::Build("ui", kUiVertex, kUiFragment, error);
    if (!meshShader_ || !uiShader_)
        return false;
    meshViewProjection_ = meshShader_->Uniform("uViewProjection");
    meshColor_ = meshShader_->Uniform("uColor");
    meshLightDirection_ = meshShader_->Uniform("uLightDirection");
    meshLightColor_ = meshShader_->Uniform("uLightColor");
    meshAmbient_ = meshShader_->Uniform("uAmbient");
    uiScreen_ = uiShader_->Uniform("uScreen");
    uiTexture_ = uiShader_->Uniform("uTexture");

    glGenBuffers(1, &instanceBuffer_);
    meshes_ = std::make_unique<GpuMeshCache>(instanceBuffer_);

    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiVertexBuffer_);
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glEnableVertexAttribArray(0);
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
    meshes_.reset();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiVertexBuffer_);
}

void GlesRenderer::Render(const RenderFrame& frame) {
    stats_ = {};
    const GLsizei width = static_cast<GLsizei>(frame.screenSize.x);
    const GLsizei height = static_cast<GLsizei>(frame.screenSize.y);
    glViewport(0, 0, width, height);
    const Color& clear = frame.scene.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.scene.hasCamera)
        DrawScene(frame.scene);
    DrawUi(frame.uiGeometry, frame.screenSize);
    meshes_->ReleaseUnused();
    textures_.ReleaseUnused();
}

void GlesRenderer::DrawScene(const DrawList& scene) {
    meshShader_->Use();
    const Mat4 viewProjection = scene.projection * scene.view;
    glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(meshLightDirection_, scene.lightDirection.x, scene.lightDirection.y, scene.lightDirection.z);
    glUniform3f(meshLightColor_, scene.lightColor.r, scene.lightColor.g, scene.lightColor.b);
    glUniform3f(meshAmbient_, scene.ambientColor.r, scene.ambientColor.g, scene.ambientColor.b);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    for (const DrawBatch& batch : scene.opaque)
        DrawInstances(batch);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawBatch& batch : scene.transparent)
        DrawInstances(batch);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlesRenderer::DrawInstances(const DrawBatch& batch) {
    if (batch.instances.empty() || !batch.mesh)
        return;
    instances_.clear();
    for (const DrawInstance& drawn : batch.instances)
        instances_.push_back(ToInstance(drawn));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GpuInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    glUniform4f(meshColor_, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
    meshes_->Get(batch.mesh).DrawInstanced(static_cast<GLsizei>(instances_.size()));
    ++stats_.sceneDrawCalls;
    stats_.instances += instances_.size();
    stats_.triangles += instances_.size() * batch.mesh->TriangleCount();
}

void GlesRenderer::DrawUi(const UiGeometry& ui, Vec2 screenSize) {
    if (ui.batches.empty())
        return;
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
    if (bytes > uiBufferBytes_) {
        uiBufferBytes_ = std::max(bytes, uiBufferBytes_ * 2);  // grows seldom; later frames only refill it
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ui.vertices.data());
    for (const UiBatch& batch : ui.batches) {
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
    for (int y = 0; y < height; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    for (std::size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    image.SetPixels(width, height, std::move(topDown));
}

}  // namespace Norix
