// A draw list keeps its batches' storage across builds: the next build, making the same batches in the same
// order, gives each one back the storage it had, so a large particle batch does not grow again every frame in
// storage a small batch had before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace {

// One build: opaque, transparent and shadow-caster batches of the given instance counts, made in that order;
// the transparent ones end up far to near, the reverse of the order they were made in. Returns where each
// batch's instances (or models) are stored, in the order the batches were made.
std::vector<const void*> Build(Norix::DrawList& list, const std::vector<std::size_t>& opaque,
                               const std::vector<std::size_t>& transparent, const std::vector<std::size_t>& casters) {
    list.Clear();
    std::size_t seen = 0;
    for (const bool isTransparent : {false, true}) {
        for (std::size_t count : isTransparent ? transparent : opaque) {
            Norix::DrawBatch& batch = list.AddBatch(isTransparent);
            batch.firstSeen = seen++;
            batch.instances.resize(count);
        }
    }
    for (std::size_t count : casters)
        list.AddShadowCaster().models.resize(count);
    std::reverse(list.transparent.begin(), list.transparent.end());

    std::vector<const void*> storage;
    for (const Norix::DrawBatch& batch : list.opaque)
        storage.push_back(batch.instances.data());
    for (auto batch = list.transparent.rbegin(); batch != list.transparent.rend(); ++batch)
        storage.push_back(batch->instances.data());
    for (const Norix::ShadowCasterBatch& batch : list.shadow.casters)
        storage.push_back(batch.models.data());
    return storage;
}

TEST(DrawList, EachBatchTakesBackItsOwnStorageWhenTheNextBuildMakesTheSameBatches) {
    Norix::DrawList list;
    const std::vector<std::size_t> opaque{3, 400, 12}, transparent{300, 2, 40}, casters{1, 250};
    const std::vector<const void*> first = Build(list, opaque, transparent, casters);
    EXPECT_EQ(Build(list, opaque, transparent, casters), first);
    EXPECT_EQ(Build(list, opaque, transparent, casters), first) << "and on every build after";
    EXPECT_EQ(list.InstanceCount(), 757u);
    EXPECT_EQ(list.ShadowCasterCount(), 251u);
}

TEST(DrawList, StorageNoBatchTookIsKeptForALaterBuild) {
    Norix::DrawList list;
    const std::vector<const void*> three = Build(list, {50, 60, 70}, {}, {});
    Build(list, {50}, {}, {});  // a frame with fewer batches
    EXPECT_EQ(Build(list, {50, 60, 70}, {}, {}), three);
}

}  // namespace
