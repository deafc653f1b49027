// A short list: a level has a handful of live particle effects at a time.
#include "engine/particles/ParticleRenderList.h"

#include <algorithm>

namespace Norix {

void ParticleRenderList::Add(ParticleSystemRenderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end())
        renderers_.push_back(&renderer);
}

void ParticleRenderList::Remove(ParticleSystemRenderer& renderer) { std::erase(renderers_, &renderer); }

}  // namespace Norix
