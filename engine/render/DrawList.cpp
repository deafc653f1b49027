// Draw list bookkeeping.
#include "engine/render/DrawList.h"

namespace Norix {

std::size_t DrawList::InstanceCount() const {
    std::size_t count = 0;
    for (const DrawBatch& batch : opaque)
        count += batch.instances.size();
    for (const DrawBatch& batch : transparent)
        count += batch.instances.size();
    return count;
}

void DrawList::Clear() {
    std::vector<DrawBatch> opaqueStorage = std::move(opaque), transparentStorage = std::move(transparent);
    opaqueStorage.clear();
    transparentStorage.clear();
    *this = DrawList{};
    opaque = std::move(opaqueStorage);
    transparent = std::move(transparentStorage);
}

}  // namespace Norix
