// Turns the render world into a frame's draw list: frustum culling, then one instanced batch per mesh and
// material, opaque batches first and transparent ones far to near; the sun's shadow view fitted to the
// camera, with the opaque renderers it sees as casters; the sky (left out where a ground plane fills the
// view). Particle systems draw each particle as their renderer's mesh (scaled by its size, tinted by its
// colour, turned by its own spin) or as a camera-facing quad. Headless; reusable frame after frame, and
// allocation-free once a scene's frames have been seen.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/BatchIndex.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"

namespace Norix {

class Camera;
class Frustum;
class Light;
class Material;
class MeshRenderer;
class ParticleSystemRenderer;
class RenderWorld;

class DrawListBuilder {
public:
    // A line of sight: from a point, along a direction (not unit length).
    struct Ray {
        Vec3 origin{0.0f};
        Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // Renderers less tall than this (world units: pads, roads, the ground) cast no shadow.
    static constexpr float kFlatHeight = 0.1f;
    // A sun lower in the sky than this (the downward part of its unit direction; 0.1 is about 6 degrees up)
    // casts no shadow: shadows that long would stretch across the whole field.
    static constexpr float kLowestSun = 0.1f;

    // The shadow map's size and filtering follow `quality` from the next build.
    void SetQuality(const RenderQuality& quality) { quality_ = quality; }

    // Fills `list` with what `camera` sees of `world`; a null camera gives a list with only a clear colour.
    void Build(const RenderWorld& world, const Camera* camera, DrawList& list);

private:
    void SetLight(const Light& light, DrawList& list) const;
    void SetSky(const RenderWorld& world, DrawList& list) const;
    void AddInstance(DrawList& list, const std::shared_ptr<const Mesh>& mesh, const Material& material,
                     const DrawInstance& instance);
    void AddShadowCaster(DrawList& list, const std::shared_ptr<const Mesh>& mesh, const Mat4& model);
    void AddMeshRenderers(const RenderWorld& world, const Frustum& frustum, DrawList& list);
    // Whether the plane `renderer` draws is opaque and fills the whole view of a camera whose screen corners
    // look along `cornerRays`.
    static bool FillsTheView(const MeshRenderer& renderer, const std::array<Ray, 4>& cornerRays);
    void AddParticles(const RenderWorld& world, const Camera& camera, const Frustum& frustum, DrawList& list);
    // The mesh a particle renderer draws, or null (warned once per renderer) when it names none known.
    std::shared_ptr<const Mesh> ParticleMesh(const ParticleSystemRenderer& renderer);
    void SortTransparent(DrawList& list);

    RenderQuality quality_;
    BatchIndex batches_;  // (mesh, material) to the batch's index in its list
    BatchIndex casters_;  // mesh to the caster batch's index
    std::vector<DrawInstance> sortScratch_;  // a transparent batch's instances while they are sorted
    std::vector<std::size_t> sortOrder_;
    std::set<std::uint64_t> warnedRenderers_;  // particle renderers whose mesh could not be found
};

}  // namespace Norix
