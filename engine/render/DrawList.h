// One frame's 3D drawing, built headless from the render world and consumed by a GPU renderer in the same
// frame: the camera, the light and instanced batches (mesh renderers and particles), opaque then transparent.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

namespace Norix {

class Material;

// One placement of a mesh.
struct DrawInstance {
    Mat4 model{1.0f};  // local to world
    Color tint;        // multiplies the material's colour (white for mesh renderers; a particle's colour)
};

// Every instance of one mesh with one material: one draw call.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;   // valid for the frame the list is built in
    Color color;                          // the material's colour when the list was built
    std::vector<DrawInstance> instances;  // transparent batches hold them far to near
    float farthestDepth = 0.0f;           // largest view depth of an instance (orders transparent batches)
};

struct DrawList {
    bool hasCamera = false;  // false: nothing to draw but the clear colour
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    Vec3 lightDirection{0.0f, -1.0f, 0.0f};      // the way light travels, unit length
    Color lightColor{0.0f, 0.0f, 0.0f, 1.0f};    // colour times intensity; black without a light
    Color ambientColor{1.0f, 1.0f, 1.0f, 1.0f};  // without a light surfaces show their plain colour

    std::vector<DrawBatch> opaque;       // first-seen order
    std::vector<DrawBatch> transparent;  // far to near by their farthest instance

    std::size_t visibleRenderers = 0;  // mesh renderers and particle systems inside the view volume
    std::size_t culledRenderers = 0;   // those left out by frustum culling

    std::size_t InstanceCount() const;
    // One per batch.
    std::size_t DrawCallCount() const { return opaque.size() + transparent.size(); }
    // Empties the lists but keeps their storage.
    void Clear();
};

}  // namespace Norix
