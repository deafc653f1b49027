// Attribute layout: 0 position, 1 normal, 2-5 model matrix columns, 6-8 normal matrix columns, 9 tint.
#include "engine/render/gles/GpuMesh.h"

#include <cstddef>

namespace Norix {

namespace {
// Ties a mesh's own buffers and the renderer's shared instance buffer together in one vertex
// array. The constructor fixes the layout once, then hands over to Upload, which fills the vertex
// and index buffers; Refresh repeats that upload only when the mesh's version differs from the
// last one sent. DrawInstanced binds nothing but the vertex array, so the instance data must
// already be in the shared buffer when it is called.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

// GLSL wants the version line first, and the defines must come before the inputs and body so that
// their #if lines see them.
std::string GpuMesh::VertexSource(std::string_view defines, std::string_view body) {
    std::string source = "#version 300 es\n";
    source += defines;
    source += kVertexInputs;
    source += body;
    return source;
}

GpuMesh::GpuMesh(const Mesh& mesh, GLuint instanceBuffer) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));

    // Each attribute pointer captures the buffer bound at the time of the call, so this bind must
    // come before the loops. The buffer's name is what is captured: its storage can be replaced
    // later without setting the layout up again.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix takes one attribute location per column. Column 2 of the model is location 4 and
    // starts 2 * 4 * 4 = 32 bytes into the matrix; the divisor of 1 advances it once per instance
    // instead of once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              Offset(offsetof(GpuInstance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(6 + column);
        glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              Offset(offsetof(GpuInstance, normal) + column * 3 * sizeof(float)));
        glVertexAttribDivisor(6 + column, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), Offset(offsetof(GpuInstance, tint)));
    glVertexAttribDivisor(9, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // recorded in the vertex array
    glBindVertexArray(0);
    Upload(mesh);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::Refresh(const Mesh& mesh) {
    if (mesh.Version() != version_)
        Upload(mesh);
}

void GpuMesh::Upload(const Mesh& mesh) {
    // Binding the vertex array also brings back its index buffer, so the second glBufferData below
    // needs no bind of its own. GL_ARRAY_BUFFER is not part of that state and is bound explicitly.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.Indices().size());
    version_ = mesh.Version();
}

void GpuMesh::DrawInstanced(GLsizei count) const {
    glBindVertexArray(vertexArray_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace Norix
