// One frame's 3D drawing, built headless from the render world and consumed by a GPU renderer in the same
// frame: the camera, the sun and its shadow, the sky, and instanced batches (mesh renderers and particles),
// opaque then transparent. Storage is kept from frame to frame, so a steady scene builds without allocating.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQuality.h"

namespace Norix {

class Material;

// One placement of a mesh.
struct DrawInstance {
    Mat4 model{1.0f};    // local to world
    Color tint;          // multiplies the material's colour (white for mesh renderers; a particle's colour)
    float depth = 0.0f;  // view depth of its centre (orders transparent instances)
};

// Every instance of one mesh with one material: one draw call.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;   // valid for the frame the list is built in
    Color color;                          // the material's colour when the list was built
    std::vector<DrawInstance> instances;  // transparent batches hold them far to near
    float farthestDepth = 0.0f;           // largest view depth of an instance (orders transparent batches)
    std::size_t firstSeen = 0;            // order of creation in the frame (keeps sorting stable)
};

// Every shadow-casting placement of one mesh: one draw call into the shadow map.
struct ShadowCasterBatch {
    std::shared_ptr<const Mesh> mesh;
    std::vector<Mat4> models;  // local to world
};

struct ShadowView {
    bool enabled = false;  // false: nothing is shadowed
    ShadowMethod method = ShadowMethod::Projected;
    // World to the sun's clip space (orthographic, x, y and z in -1..1): the shadow map's, and the volume whose
    // renderers cast shadows into the view.
    Mat4 viewProjection{1.0f};
    float strength = 0.0f;  // 0 no shadow, 1 the sun wholly blocked
    float distance = 0.0f;  // view depth where shadows have faded out (they fade over its last fifth)
    int mapSize = 0;        // texels along each side (Map)
    ShadowFilter filter = ShadowFilter::Nearest;  // (Map)
    // What a projected shadow multiplies the lit ground's colour by: the sun's share taken out at `strength`.
    Color groundShade{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<ShadowCasterBatch> casters;  // opaque renderers in the sun's view, one batch per mesh

    // How much of a shadow shows as view depth * x + y, clamped to 0..1: all of it up to four fifths of the
    // distance, none from the distance on.
    Vec2 FadeLine() const;
};

struct SkyView {
    bool enabled = false;  // false: the clear colour shows behind everything and nothing is fogged
    Color zenith, horizon, ground;
    float fogStart = 0.0f, fogEnd = 0.0f;  // view depths; fogEnd > fogStart
    // False when one opaque ground plane fills the whole view, so no pixel could show the sky: it is not drawn
    // (the fog still applies).
    bool inView = true;

    // The fog as view depth * x + y, clamped to 0..1 (0 clear, 1 wholly the horizon's colour); no fog at all
    // when the sky is disabled.
    Vec2 FogLine() const;
};

struct DrawList {
    bool hasCamera = false;  // false: nothing to draw but the clear colour
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraForward{0.0f, 0.0f, 1.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    Vec3 lightDirection{0.0f, -1.0f, 0.0f};      // the way light travels, unit length
    Color lightColor{0.0f, 0.0f, 0.0f, 1.0f};    // colour times intensity; black without a light
    Color ambientColor{1.0f, 1.0f, 1.0f, 1.0f};  // from above; without a light surfaces show their plain colour
    Color groundColor{1.0f, 1.0f, 1.0f, 1.0f};   // from below
    ShadowView shadow;
    SkyView sky;

    std::vector<DrawBatch> opaque;       // first-seen order
    std::vector<DrawBatch> transparent;  // far to near by their farthest instance

    std::size_t visibleRenderers = 0;  // mesh renderers and particle systems inside the view volume
    std::size_t culledRenderers = 0;   // those neither seen nor casting a shadow into the view

    std::size_t InstanceCount() const;
    std::size_t ShadowCasterCount() const;
    // One per batch.
    std::size_t DrawCallCount() const { return opaque.size() + transparent.size(); }
    // Empties the lists and resets the settings, keeping every batch's storage for the next build.
    void Clear();
    // A new empty batch at the end of `transparent` (or `opaque`), on storage kept by Clear when there is some.
    DrawBatch& AddBatch(bool transparentBatch);
    ShadowCasterBatch& AddShadowCaster();

private:
    // Emptied batch storage of one kind of batch, handed out again from the front.
    template <class Item>
    struct Spares {
        std::vector<std::vector<Item>> kept;
        std::vector<std::vector<Item>> next;  // filled on Clear, then swapped with `kept`
        std::size_t taken = 0;                // how many of `kept` batches have taken this frame
    };
    Spares<DrawInstance> opaqueSpares_, transparentSpares_;
    Spares<Mat4> casterSpares_;
};

}  // namespace Norix
