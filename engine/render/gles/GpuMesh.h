// A mesh's GPU copy: vertex and index buffers in a vertex array that also reads per-instance placement from
// the renderer's instance buffer. Needs a current context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace Norix {

// Per-instance data as the shaders read it: the local-to-world matrix, the normal matrix and the tint.
struct GpuInstance {
    float model[16];
    float normal[9];
    float tint[4];
};

class GpuMesh {
public:
    // The vertex shader inputs the vertex array feeds, for every program that draws meshes: the mesh's
    // position and normal, the instance's placement (aModel0..3), normal matrix (aNormal0..2) and tint, with
    // the placement as a matrix, Placement().
    static constexpr const char* kVertexInputs = R"(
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
mat4 Placement() { return mat4(aModel0, aModel1, aModel2, aModel3); }
)";
    // A whole `#version 300 es` vertex shader: `defines`, the inputs above, then `body`.
    static std::string VertexSource(std::string_view defines, std::string_view body);

    GpuMesh(const Mesh& mesh, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the geometry again when the mesh has changed since the last upload.
    void Refresh(const Mesh& mesh);
    // Draws `count` instances read from the start of the instance buffer.
    void DrawInstanced(GLsizei count) const;

private:
    void Upload(const Mesh& mesh);

    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace Norix
