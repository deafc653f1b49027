// Turns the render world into a frame's draw list: frustum culling, then one instanced batch per mesh and
// material, opaque batches first and transparent ones far to near. Particle systems draw each particle as
// their renderer's mesh (scaled by its size, tinted by its colour, turned by its own spin) or as a
// camera-facing quad. Headless; reusable frame after frame.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/render/DrawList.h"

namespace Norix {

class Camera;
class Frustum;
class Material;
class ParticleSystemRenderer;
class RenderWorld;

class DrawListBuilder {
public:
    // Fills `list` with what `camera` sees of `world`; a null camera gives a list with only a clear colour.
    void Build(const RenderWorld& world, const Camera* camera, DrawList& list);

private:
    using BatchKey = std::pair<const Mesh*, const Material*>;
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const {
            return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
        }
    };

    void AddInstance(DrawList& list, const std::shared_ptr<const Mesh>& mesh, const Material& material,
                     const DrawInstance& instance, float depth);
    void AddMeshRenderers(const RenderWorld& world, const Frustum& frustum, const Vec3& forward,
                          DrawList& list);
    void AddParticles(const RenderWorld& world, const Camera& camera, const Frustum& frustum, DrawList& list);
    // The mesh a particle renderer draws, or null (warned once per renderer) when it names none known.
    std::shared_ptr<const Mesh> ParticleMesh(const ParticleSystemRenderer& renderer);
    void SortTransparent(DrawList& list);

    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> opaqueIndex_, transparentIndex_;
    std::vector<std::vector<float>> depths_;   // per transparent batch, the depth of each instance
    std::set<std::uint64_t> warnedRenderers_;  // particle renderers whose mesh could not be found
};

}  // namespace Norix
