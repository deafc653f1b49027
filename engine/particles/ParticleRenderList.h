// The particle renderers that are active and enabled, kept as they enable and disable so the renderer
// never searches the scenes for them. Per engine: Engine::GetSubsystem<ParticleRenderList>().
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace Norix {

class ParticleSystemRenderer;

class ParticleRenderList final : public EngineSubsystem {
public:
    explicit ParticleRenderList(Engine&) {}

    // In enable order; a renderer appears once.
    const std::vector<ParticleSystemRenderer*>& Renderers() const { return renderers_; }

    void Add(ParticleSystemRenderer& renderer);
    void Remove(ParticleSystemRenderer& renderer);

private:
    std::vector<ParticleSystemRenderer*> renderers_;
};

}  // namespace Norix
