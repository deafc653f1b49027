// The engine's set of things to draw: mesh renderers, cameras, lights and skies register here while they are
// active and enabled. Per engine; usable headless.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace Norix {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystemRenderer;
class Sky;

class RenderWorld final : public EngineSubsystem {
public:
    explicit RenderWorld(Engine& engine) : engine_(engine) {}

    // The engine's render world, made on first use.
    static RenderWorld& Of(Engine& engine) { return engine.GetSubsystem<RenderWorld>(); }

    // Active and enabled renderers, in no particular order (removal swaps the last one into the gap).
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    // The camera that draws the scene: among active and enabled cameras, the first of the earliest
    // loaded scene (the persistent scene counts last), in enable order; null when there is none.
    Camera* MainCamera() const;
    // The active and enabled particle renderers, in enable order.
    const std::vector<ParticleSystemRenderer*>& ParticleRenderers() const;
    // The first active and enabled light, or null.
    Light* MainLight() const { return lights_.empty() ? nullptr : lights_.front(); }
    // The first active and enabled sky, or null.
    Sky* MainSky() const { return skies_.empty() ? nullptr : skies_.front(); }

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Sky& sky);
    void Remove(Sky& sky);

private:
    Engine& engine_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;  // enable order
    std::vector<Light*> lights_;    // enable order
    std::vector<Sky*> skies_;       // enable order
};

}  // namespace Norix
