// A mesh's GPU copy: vertex and index buffers in a vertex array that also reads per-instance placement from
// the renderer's instance buffer. Needs a current context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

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
