// Culling and batching. Batches are found through a hash of (mesh, material), so building is linear in the
// number of renderers and particles. A renderer outside the view may still cast a shadow into it.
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
#include "engine/render/ShadowFit.h"
#include "engine/render/Sky.h"

namespace Norix {

namespace {

// A stable tumble for a particle: an axis and a rate from its seed, turned by its age.
Quat ParticleSpin(const Particle& particle) {
    // The seed's low 16 bits set the starting angle and the rate, its two upper bytes the axis's x
    // and z. The fixed y of 64 keeps the axis from having zero length. Nothing is stored per
    // particle, so the same seed and age give the same rotation.
    const std::uint32_t seed = particle.randomSeed;
    const float unit = static_cast<float>(seed & 0xFFFFu) / 65535.0f;
    const Vec3 axis(static_cast<float>((seed >> 16) & 0xFFu) - 127.5f, 64.0f,
                    static_cast<float>((seed >> 24) & 0xFFu) - 127.5f);
    const float age = particle.startLifetime - particle.remainingLifetime;
    // With `unit` near 0.5 the angle starts near 180 and grows by about 225 per unit of age, so at
    // age 2 it is about 630.
    return AngleAxis(unit * 360.0f + age * (90.0f + unit * 270.0f), axis);
}

// The sun's share of the lit ground's colour, channel by channel, taken out at `strength`.
Color GroundShade(const DrawList& list, float strength) {
    const float facing = -list.lightDirection.y;  // the ground faces straight up
    const auto channel = [&](float ambient, float sun) {
        const float lit = ambient + sun * facing;
        // With ambient 0.3, sun 0.8, a light straight down and strength 0.5, the ground is lit at
        // 1.1 and keeps 0.7 of it in shadow, a factor of about 0.64. A channel with no light at
        // all keeps 1, which avoids dividing by zero.
        return lit > 0.0f ? (ambient + sun * facing * (1.0f - strength)) / lit : 1.0f;
    };
    const Color& ambient = list.ambientColor;
    const Color& sun = list.lightColor;
    return Color{channel(ambient.r, sun.r), channel(ambient.g, sun.g), channel(ambient.b, sun.b), 1.0f};
}

// The rays through the four corners of the camera's screen, from its near plane.
std::array<DrawListBuilder::Ray, 4> CornerRays(const DrawList& list) {
    const Mat4 inverse = glm::inverse(list.projection * list.view);
    const std::array<Vec2, 4> corners = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
    std::array<DrawListBuilder::Ray, 4> rays;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Vec4 nearPoint = inverse * Vec4(corners[i], -1.0f, 1.0f);
        const Vec4 farPoint = inverse * Vec4(corners[i], 1.0f, 1.0f);
        rays[i].origin = Vec3(nearPoint) / nearPoint.w;
        // The direction runs from the near plane to the far plane and is not unit length;
        // FillsTheView needs only where the ray's line meets the plane.
        rays[i].direction = Vec3(farPoint) / farPoint.w - rays[i].origin;
    }
    return rays;
}

}  // namespace

void DrawListBuilder::Build(const RenderWorld& world, const Camera* camera, DrawList& list) {
    list.Clear();
    // Both indexes hold positions in the list's batch vectors, so they have to be emptied together
    // with the list; a position left from the last frame would point at a batch that is gone.
    batches_.Clear();
    casters_.Clear();
    if (!camera)
        return;

    list.hasCamera = true;
    list.view = camera->ViewMatrix();
    list.projection = camera->ProjectionMatrix();
    list.cameraPosition = camera->GetTransform().Position();
    list.cameraForward = glm::normalize(camera->GetTransform().Forward());
    list.clearColor = camera->backgroundColor;
    // The light comes after the camera's matrices and forward direction, because fitting the
    // shadow volume reads them.
    if (const Light* light = world.MainLight())
        SetLight(*light, list);
    // The sky must be set before the renderers are added: its `enabled` flag decides whether they
    // are tested for hiding it. It also replaces the camera's clear colour.
    SetSky(world, list);

    const Frustum frustum(list.projection * list.view);
    AddMeshRenderers(world, frustum, list);
    AddParticles(world, *camera, frustum, list);
    // Sorting has to wait until the last instance is in, since it moves transparent batches and
    // would make the positions kept in `batches_` wrong.
    SortTransparent(list);
}

void DrawListBuilder::SetLight(const Light& light, DrawList& list) const {
    list.lightDirection = light.Direction();
    const float i = light.intensity;
    list.lightColor = Color{light.color.r * i, light.color.g * i, light.color.b * i, 1.0f};
    list.ambientColor = light.ambientColor;
    list.groundColor = light.groundColor;
    // A sun at or below the horizon casts nothing.
    if (light.shadows == LightShadows::None || light.shadowStrength <= 0.0f || light.shadowDistance <= 0.0f ||
        list.lightDirection.y > -kLowestSun)
        return;
    ShadowView& shadow = list.shadow;
    shadow.enabled = true;
    shadow.method = quality_.shadowMethod;
    // Only the Map method has a texture size, at least one texel; with another method the fit
    // below receives 0.
    shadow.mapSize = shadow.method == ShadowMethod::Map ? std::max(quality_.shadowMapSize, 1) : 0;
    shadow.filter = light.shadows == LightShadows::Hard ? ShadowFilter::Nearest : quality_.shadowFilter;
    shadow.strength = std::min(light.shadowStrength, 1.0f);
    shadow.distance = light.shadowDistance;
    shadow.viewProjection = ShadowFit::Fit(list.projection * list.view, list.cameraForward, list.lightDirection,
                                           shadow.distance, shadow.mapSize);
    // GroundShade reads the light's direction, colour and ambient colour from the list, so those
    // are filled in first.
    shadow.groundShade = GroundShade(list, shadow.strength);
}

void DrawListBuilder::SetSky(const RenderWorld& world, DrawList& list) const {
    const Sky* sky = world.MainSky();
    if (!sky)
        return;
    // The fog's end is kept beyond its start because FogLine divides by the gap: a start of 50
    // with an end of 20 is stored as 50 and about 50.001.
    list.sky = SkyView{true, sky->zenithColor, sky->horizonColor, sky->groundColor, std::max(sky->fogStart, 0.0f),
                       std::max(sky->fogEnd, std::max(sky->fogStart, 0.0f) + 0.001f)};
    list.clearColor = sky->horizonColor;
}

void DrawListBuilder::AddMeshRenderers(const RenderWorld& world, const Frustum& frustum, DrawList& list) {
    const bool shadows = list.shadow.enabled;
    // Without shadows this is built from the default matrix and goes unused, as `casts` tests
    // `shadows` first.
    const Frustum sunView(list.shadow.viewProjection);
    const std::array<Ray, 4> corners = list.sky.enabled ? CornerRays(list) : std::array<Ray, 4>{};
    const auto& plane = PrimitiveMesh::Get(PrimitiveType::Plane);
    bool skyHidden = false;
    for (const MeshRenderer* renderer : world.Renderers()) {
        const std::shared_ptr<const Mesh>& mesh = renderer->GetMesh();
        if (!mesh || mesh->Indices().empty())
            continue;
        const Material& material = renderer->EffectiveMaterial();
        const Bounds bounds = renderer->WorldBounds();
        const bool seen = frustum.Intersects(bounds);
        // Transparent renderers cast nothing, nor do those whose world box is lower than
        // `kFlatHeight`, such as a level ground plane.
        const bool casts = shadows && !material.IsTransparent() && bounds.Max().y - bounds.Min().y >= kFlatHeight &&
                           sunView.Intersects(bounds);
        if (!seen && !casts) {
            ++list.culledRenderers;
            continue;
        }
        const Mat4& model = renderer->GetTransform().LocalToWorld();
        // Casters are batched by the proxy mesh rather than the drawn one, so renderers whose
        // meshes share a proxy share a shadow batch. A caster outside the view gets this entry but
        // no drawn instance.
        if (casts)
            AddShadowCaster(list, PrimitiveMesh::ShadowProxy(mesh), model);
        if (!seen) {
            ++list.culledRenderers;
            continue;
        }
        ++list.visibleRenderers;
        // Only a renderer using the shared plane mesh itself is tested, by pointer, and the test
        // stops once one plane has been found to fill the view.
        if (list.sky.enabled && !skyHidden && mesh == plane)
            skyHidden = FillsTheView(*renderer, corners);
        // Depth is measured along the camera's forward axis, not as straight distance, so objects
        // side by side in one view plane get equal depths.
        const float depth = glm::dot(bounds.center - list.cameraPosition, list.cameraForward);
        AddInstance(list, mesh, material, DrawInstance{model, Color{}, depth});
    }
    list.sky.inView = !skyHidden;
}

bool DrawListBuilder::FillsTheView(const MeshRenderer& renderer, const std::array<Ray, 4>& cornerRays) {
    // A transparent plane would let the sky show through.
    if (renderer.EffectiveMaterial().IsTransparent())
        return false;
    // In the plane's own space it is the unit square at y = 0; every corner ray must meet it there, and then
    // the whole view of its plane (the four-sided shape the rays span) lies on it.
    const Mat4 toLocal = glm::inverse(renderer.GetTransform().LocalToWorld());
    for (const Ray& ray : cornerRays) {
        const Vec3 origin(toLocal * Vec4(ray.origin, 1.0f));
        // The w of 0 leaves the plane's translation out, as a direction has no position.
        const Vec3 direction(toLocal * Vec4(ray.direction, 0.0f));
        if (origin.y <= 0.0f || direction.y >= 0.0f)
            return false;  // from below, or looking up
        // The check above leaves the origin above the plane and the ray going down, so the
        // division is by a negative number and the hit lies ahead: an origin y of 2 and a
        // direction y of -4 meet the plane at 0.5 of the direction.
        const Vec3 hit = origin + direction * (-origin.y / direction.y);
        if (std::abs(hit.x) > 0.5f || std::abs(hit.z) > 0.5f)
            return false;
    }
    return true;
}

std::shared_ptr<const Mesh> DrawListBuilder::ParticleMesh(const ParticleSystemRenderer& renderer) {
    // The choice goes in order: a billboard takes the quad whatever mesh is set, then the
    // renderer's own mesh is used, then a primitive matching its mesh name.
    if (renderer.renderMode == ParticleRenderMode::Billboard)
        return PrimitiveMesh::Get(PrimitiveType::Quad);
    if (auto mesh = std::dynamic_pointer_cast<const Mesh>(renderer.GetMesh()))
        return mesh;
    if (const auto type = PrimitiveMesh::TypeFromName(renderer.MeshName()))
        return PrimitiveMesh::Get(*type);
    // `insert` reports true only the first time it sees an id, so a renderer without a mesh is
    // logged once and not every frame.
    if (warnedRenderers_.insert(renderer.InstanceId()).second) {
        Log::Warning("Particle renderer on \"" + renderer.GetSceneObject().Name() + "\" has no mesh (\"" +
                         renderer.MeshName() + "\" is not a mesh); its particles are not drawn",
                     &renderer);
    }
    return nullptr;
}

void DrawListBuilder::AddParticles(const RenderWorld& world, const Camera& camera, const Frustum& frustum,
                                   DrawList& list) {
    // Billboards all take the camera's rotation instead of each turning towards its position, so
    // one value serves every particle.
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

        // The box starts inside out so the first particle sets both corners; this relies on the
        // empty case having been skipped above.
        Vec3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
        // The radius reaches from the mesh's origin to the farthest possible corner of its box, so
        // it holds for any rotation. A flat box of ±0.5 in x and y gives about 0.707, and a
        // particle of size 2 then reaches about 1.414 each way.
        const float meshRadius =
            glm::length(glm::max(glm::abs(mesh->LocalBounds().Min()), glm::abs(mesh->LocalBounds().Max())));
        for (const Particle& particle : particles) {
            const Vec3 reach(particle.size * meshRadius);
            min = glm::min(min, particle.position - reach);
            max = glm::max(max, particle.position + reach);
        }
        // A system is kept or dropped as a whole: if its joint box touches the view, particles
        // outside the view are added too.
        if (!frustum.Intersects(Bounds::FromMinMax(min, max))) {
            ++list.culledRenderers;
            continue;
        }
        ++list.visibleRenderers;
        // A missing material, or one that is not a Material, falls back to the default.
        const auto* material = dynamic_cast<const Material*>(renderer->GetMaterial());
        const Material& drawn = material ? *material : MeshRenderer::DefaultMaterial();
        const bool billboard = renderer->renderMode == ParticleRenderMode::Billboard;
        for (const Particle& particle : particles) {
            const Quat rotation = billboard ? facing : ParticleSpin(particle);
            // Read from the right, the mesh is scaled, then rotated about its own origin, then
            // moved to the particle's position.
            const Mat4 model =
                glm::scale(glm::translate(Mat4(1.0f), particle.position) * glm::mat4_cast(rotation),
                           Vec3(particle.size));
            const float depth = glm::dot(particle.position - list.cameraPosition, list.cameraForward);
            AddInstance(list, mesh, drawn, DrawInstance{model, particle.color, depth});
        }
    }
}

void DrawListBuilder::AddInstance(DrawList& list, const std::shared_ptr<const Mesh>& mesh,
                                  const Material& material, const DrawInstance& instance) {
    const bool transparent = material.IsTransparent();
    std::vector<DrawBatch>& batches = transparent ? list.transparent : list.opaque;
    // The size passed in is the position a new batch will take, so AddBatch must follow at once
    // when `added` is true. One index serves both lists because the material in the key also
    // decides which list the position refers to.
    const auto [index, added] = batches_.FindOrAdd(mesh.get(), &material, batches.size());
    if (added) {
        DrawBatch& batch = list.AddBatch(transparent);
        batch.mesh = mesh;
        batch.material = &material;
        batch.color = material.GetColor();
        // Starting from the first instance's depth rather than 0 keeps the maximum right when the
        // depths are negative, as for centres behind the camera.
        batch.farthestDepth = instance.depth;
        batch.firstSeen = index;
    }
    DrawBatch& batch = batches[index];
    batch.instances.push_back(instance);
    batch.farthestDepth = std::max(batch.farthestDepth, instance.depth);
}

void DrawListBuilder::AddShadowCaster(DrawList& list, const std::shared_ptr<const Mesh>& mesh, const Mat4& model) {
    // Shadow batches ignore the material, so the second half of the key is null. As in
    // AddInstance, the vector's size is the position the new batch takes.
    const auto [index, added] = casters_.FindOrAdd(mesh.get(), nullptr, list.shadow.casters.size());
    if (added)
        list.AddShadowCaster().mesh = mesh;
    list.shadow.casters[index].models.push_back(model);
}

// Sorted without std::stable_sort, which takes a buffer from the heap: ties keep their first-seen order
// through an explicit key instead.
void DrawListBuilder::SortTransparent(DrawList& list) {
    for (DrawBatch& batch : list.transparent) {
        // The instances are copied out so they can be written back in sorted order without
        // overwriting one still to be read. The scratch vectors are members, so their storage is
        // reused across batches and frames.
        sortScratch_.assign(batch.instances.begin(), batch.instances.end());
        std::vector<std::size_t>& order = sortOrder_;
        order.resize(sortScratch_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            const float a = sortScratch_[x].depth, b = sortScratch_[y].depth;
            // Depths 3, 9, 3 give the order 1, 0, 2: the farthest first, and the two equal ones as
            // they were added.
            return a > b || (a == b && x < y);
        });
        for (std::size_t i = 0; i < order.size(); ++i)
            batch.instances[i] = sortScratch_[order[i]];
    }
    // Whole batches are ordered by their farthest instance, so instances of two batches that
    // overlap in depth are not interleaved. `firstSeen` settles ties here and later lets
    // DrawList::Clear restore the order of creation.
    std::sort(list.transparent.begin(), list.transparent.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return a.farthestDepth > b.farthestDepth || (a.farthestDepth == b.farthestDepth && a.firstSeen < b.firstSeen);
    });
}

}  // namespace Norix
