// Draw list bookkeeping: batches hand their emptied storage back on Clear and take it again on AddBatch.
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Norix {

namespace {

// The batches' storage, emptied, in the order the batches were made, then what no batch took this frame: the
// next frame's batches, made in much the same order, each take back storage of the size they needed.
template <class Batch, class Items, class Spares>
void Recycle(std::vector<Batch>& batches, Items Batch::*items, Spares& spares) {
    spares.next.clear();
    for (Batch& batch : batches) {
        (batch.*items).clear();
        spares.next.push_back(std::move(batch.*items));
    }
    for (std::size_t i = spares.taken; i < spares.kept.size(); ++i)
        spares.next.push_back(std::move(spares.kept[i]));
    spares.kept.swap(spares.next);
    spares.taken = 0;
    batches.clear();
}

template <class Spares>
auto TakeSpare(Spares& spares) {
    return spares.taken < spares.kept.size() ? std::move(spares.kept[spares.taken++])
                                             : typename decltype(spares.kept)::value_type{};
}

}  // namespace

Vec2 ShadowView::FadeLine() const {
    const float span = distance * 0.2f;
    return Vec2(-1.0f / span, distance / span);
}

Vec2 SkyView::FogLine() const {
    if (!enabled)
        return Vec2(0.0f);
    const float span = fogEnd - fogStart;
    return Vec2(1.0f / span, -fogStart / span);
}

std::size_t DrawList::InstanceCount() const {
    std::size_t count = 0;
    for (const DrawBatch& batch : opaque)
        count += batch.instances.size();
    for (const DrawBatch& batch : transparent)
        count += batch.instances.size();
    return count;
}

std::size_t DrawList::ShadowCasterCount() const {
    std::size_t count = 0;
    for (const ShadowCasterBatch& batch : shadow.casters)
        count += batch.models.size();
    return count;
}

void DrawList::Clear() {
    // Back in the order they were made (the transparent ones were sorted by depth).
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.firstSeen < b.firstSeen; });
    Recycle(opaque, &DrawBatch::instances, opaqueSpares_);
    Recycle(transparent, &DrawBatch::instances, transparentSpares_);
    Recycle(shadow.casters, &ShadowCasterBatch::models, casterSpares_);
    std::vector<DrawBatch> opaqueStorage = std::move(opaque), transparentStorage = std::move(transparent);
    std::vector<ShadowCasterBatch> casterStorage = std::move(shadow.casters);
    Spares<DrawInstance> opaqueSpares = std::move(opaqueSpares_), transparentSpares = std::move(transparentSpares_);
    Spares<Mat4> casterSpares = std::move(casterSpares_);
    *this = DrawList{};
    opaque = std::move(opaqueStorage);
    transparent = std::move(transparentStorage);
    shadow.casters = std::move(casterStorage);
    opaqueSpares_ = std::move(opaqueSpares);
    transparentSpares_ = std::move(transparentSpares);
    casterSpares_ = std::move(casterSpares);
}

DrawBatch& DrawList::AddBatch(bool transparentBatch) {
    std::vector<DrawBatch>& batches = transparentBatch ? transparent : opaque;
    DrawBatch& batch = batches.emplace_back();
    batch.instances = TakeSpare(transparentBatch ? transparentSpares_ : opaqueSpares_);
    return batch;
}

ShadowCasterBatch& DrawList::AddShadowCaster() {
    ShadowCasterBatch& batch = shadow.casters.emplace_back();
    batch.models = TakeSpare(casterSpares_);
    return batch;
}

}  // namespace Norix
