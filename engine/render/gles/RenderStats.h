// What the GLES renderer drew in a frame, for benchmarks and the performance overlay.
#pragma once

#include <cstddef>

namespace Norix {

struct RenderStats {
    std::size_t sceneDrawCalls = 0;   // one per mesh and material, and one for the sky
    std::size_t shadowDrawCalls = 0;  // one per mesh casting a shadow
    std::size_t uiDrawCalls = 0;      // one per run of UI items sharing a texture
    std::size_t instances = 0;
    std::size_t triangles = 0;        // of every pass
};

}  // namespace Norix
