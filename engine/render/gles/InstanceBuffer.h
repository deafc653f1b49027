// The per-instance stream every mesh draw reads (GpuMesh's attributes 2 to 9): placements are converted into
// reused CPU storage and sent to one GL buffer, replaced for each draw. Needs a current context for its life.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GpuMesh.h"

namespace Norix {

class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    GLuint Handle() const { return buffer_; }
    // Sends placements with their normal matrices and tints; returns how many were sent.
    GLsizei Upload(const std::vector<DrawInstance>& instances);
    // Sends bare placements (for depth-only drawing, which reads nothing else).
    GLsizei Upload(const std::vector<Mat4>& models);

private:
    GLsizei Send();

    GLuint buffer_ = 0;
    std::vector<GpuInstance> staging_;
};

}  // namespace Norix
