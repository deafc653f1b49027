// Culling and batching. Batches are found through a hash of (mesh, material), so building is linear in the
// number of renderers and particles.
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace Norix {

namespace {

// A stable tumble for a particle: an axis and a rate from its seed, turned by its age.
Quat ParticleSpin(const Particle& particle) {
    const std::uint32_t seed = particle.randomSeed;
    const float unit = static_cast<float>(seed & 0xFFFFu) / 65535.0f;
    const Vec3 axis(static_cast<float>((seed >> 16) & 0xFFu) - 127.5f, 64.0f,
                    static_cast<float>((seed >> 24) & 0xFFu) - 127.5f);
    const float age = particle.startLifetime - particle.remainingLifetime;
    return AngleAxis(unit * 360.0f + age * (90.0f + unit * 270.0f), axis);
}

}  // namespace

void DrawListBuilder::Build(const RenderWorld& world, const Camera* camera, DrawList& list) {
    list.Clear();
    opaqueIndex_.clear();
    transparentIndex_.clear();
    depths_.clear();
    if (!camera)
        return;

    list.hasCamera = true;
    list.view = camera->ViewMatrix();
    list.projection = camera->ProjectionMatrix();
    list.cameraPosition = camera->GetTransform().Position();
    list.clearColor = camera->backgroundColor;
    if (const Light* light = world.MainLight()) {
        list.lightDirection = light->Direction();
        const float i = light->intensity;
        list.lightColor = Color{light->color.r * i, light->color.g * i, light->color.b * i, 1.0f};
        list.ambientColor = light->ambientColor;
    }

    const Frustum frustum(list.projection * list.view);
    AddMeshRenderers(world, frustum, camera->GetTransform().Forward(), list);
    AddParticles(world, *camera, frustum, list);
    SortTransparent(list);
}

void DrawListBuilder::AddMeshRenderers(const RenderWorld& world, const Frustum& frustum, const Vec3& forward,
                                       DrawList& list) {
    for (const MeshRenderer* renderer : world.Renderers()) {
        const std::shared_ptr<const Mesh>& mesh = renderer->GetMesh();
        if (!mesh || mesh->Indices().empty())
            continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!frustum.Intersects(bounds)) {
            ++list.culledRenderers;
            continue;
        }
        ++list.visibleRenderers;
        const float depth = glm::dot(bounds.center - list.cameraPosition, forward);
        AddInstance(list, mesh, renderer->EffectiveMaterial(),
                    DrawInstance{renderer->GetTransform().LocalToWorld(), Color{}}, depth);
    }
}

std::shared_ptr<const Mesh> DrawListBuilder::ParticleMesh(const ParticleSystemRenderer& renderer) {
    if (renderer.renderMode == ParticleRenderMode::Billboard)
        return PrimitiveMesh::Get(PrimitiveType::Quad);
    if (auto mesh = std::dynamic_pointer_cast<const Mesh>(renderer.GetMesh()))
        return mesh;
    if (const auto type = PrimitiveMesh::TypeFromName(renderer.MeshName()))
        return PrimitiveMesh::Get(*type);
    if (warnedRenderers_.insert(renderer.InstanceId()).second) {
        Log::Warning("Particle renderer on \"" + renderer.GetSceneObject().Name() + "\" has no mesh (\"" +
                         renderer.MeshName() + "\" is not a mesh); its particles are not drawn",
                     &renderer);
    }
    return nullptr;
}

void DrawListBuilder::AddParticles(const RenderWorld& world, const Camera& camera, const Frustum& frustum,
                                   DrawList& list) {
    const Vec3 forward = camera.GetTransform().Forward();
    const Quat facing = camera.GetTransform().Rotation();
    for (const ParticleSystemRenderer* renderer : world.ParticleRenderers()) {
        const ParticleSystem* system = renderer->GetSceneObject().GetComponent<ParticleSystem>();
        if (!renderer->IsActiveAndEnabled() || !system || !system->IsActiveAndEnabled())
            continue;
        const std::span<const Particle> particles = system->Particles();
        if (particles.empty())
            continue;
        const std::shared_ptr<const Mesh> mesh = ParticleMesh(*renderer);
        if (!mesh || mesh->Indices().empty())
            continue;

        Vec3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
        const float meshRadius =
            glm::length(glm::max(glm::abs(mesh->LocalBounds().Min()), glm::abs(mesh->LocalBounds().Max())));
        for (const Particle& particle : particles) {
            const Vec3 reach(particle.size * meshRadius);
            min = glm::min(min, particle.position - reach);
            max = glm::max(max, particle.position + reach);
        }
        if (!frustum.Intersects(Bounds::FromMinMax(min, max))) {
            ++list.culledRenderers;
            continue;
        }
        ++list.visibleRenderers;
        const auto* material = dynamic_cast<const Material*>(renderer->GetMaterial());
        const Material& drawn = material ? *material : MeshRenderer::DefaultMaterial();
        const bool billboard = renderer->renderMode == ParticleRenderMode::Billboard;
        for (const Particle& particle : particles) {
            const Quat rotation = billboard ? facing : ParticleSpin(particle);
            const Mat4 model =
                glm::scale(glm::translate(Mat4(1.0f), particle.position) * glm::mat4_cast(rotation),
                           Vec3(particle.size));
            const float depth = glm::dot(particle.position - list.cameraPosition, forward);
            AddInstance(list, mesh, drawn, DrawInstance{model, particle.color}, depth);
        }
    }
}

void DrawListBuilder::AddInstance(DrawList& list, const std::shared_ptr<const Mesh>& mesh,
                                  const Material& material, const DrawInstance& instance, float depth) {
    const bool transparent = material.IsTransparent();
    auto& index = transparent ? transparentIndex_ : opaqueIndex_;
    auto& batches = transparent ? list.transparent : list.opaque;
    const auto [it, added] = index.try_emplace(BatchKey{mesh.get(), &material}, batches.size());
    if (added) {
        batches.push_back(DrawBatch{mesh, &material, material.GetColor(), {}, depth});
        if (transparent)
            depths_.emplace_back();
    }
    DrawBatch& batch = batches[it->second];
    batch.instances.push_back(instance);
    batch.farthestDepth = std::max(batch.farthestDepth, depth);
    if (transparent)
        depths_[it->second].push_back(depth);
}

void DrawListBuilder::SortTransparent(DrawList& list) {
    std::vector<std::size_t> order;
    std::vector<DrawInstance> sorted;
    for (std::size_t b = 0; b < list.transparent.size(); ++b) {
        DrawBatch& batch = list.transparent[b];
        const std::vector<float>& depths = depths_[b];
        order.resize(depths.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return depths[x] > depths[y]; });
        sorted.clear();
        for (std::size_t i : order)
            sorted.push_back(batch.instances[i]);
        batch.instances.swap(sorted);
    }
    std::stable_sort(
        list.transparent.begin(), list.transparent.end(),
        [](const DrawBatch& a, const DrawBatch& b) { return a.farthestDepth > b.farthestDepth; });
}

}  // namespace Norix
