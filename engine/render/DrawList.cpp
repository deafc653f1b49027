// Draw list bookkeeping: batches hand their emptied storage back on Clear and take it again on AddBatch.
#include "engine/render/DrawList.h"

namespace Norix {

namespace {

template <class Batch, class Items>
void Recycle(std::vector<Batch>& batches, Items Batch::*items, std::vector<Items>& spare) {
    for (Batch& batch : batches) {
        (batch.*items).clear();
        spare.push_back(std::move(batch.*items));
    }
    batches.clear();
}

template <class Items>
Items TakeSpare(std::vector<Items>& spare) {
    if (spare.empty())
        return {};
    Items items = std::move(spare.back());
    spare.pop_back();
    return items;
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
    Recycle(opaque, &DrawBatch::instances, spareInstances_);
    Recycle(transparent, &DrawBatch::instances, spareInstances_);
    Recycle(shadow.casters, &ShadowCasterBatch::models, spareModels_);
    std::vector<DrawBatch> opaqueStorage = std::move(opaque), transparentStorage = std::move(transparent);
    std::vector<ShadowCasterBatch> casterStorage = std::move(shadow.casters);
    std::vector<std::vector<DrawInstance>> spareInstances = std::move(spareInstances_);
    std::vector<std::vector<Mat4>> spareModels = std::move(spareModels_);
    *this = DrawList{};
    opaque = std::move(opaqueStorage);
    transparent = std::move(transparentStorage);
    shadow.casters = std::move(casterStorage);
    spareInstances_ = std::move(spareInstances);
    spareModels_ = std::move(spareModels);
}

DrawBatch& DrawList::AddBatch(bool transparentBatch) {
    std::vector<DrawBatch>& batches = transparentBatch ? transparent : opaque;
    DrawBatch& batch = batches.emplace_back();
    batch.instances = TakeSpare(spareInstances_);
    return batch;
}

ShadowCasterBatch& DrawList::AddShadowCaster() {
    ShadowCasterBatch& batch = shadow.casters.emplace_back();
    batch.models = TakeSpare(spareModels_);
    return batch;
}

}  // namespace Norix
