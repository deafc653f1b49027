// The broadphase tree: queries find exactly the overlapping leaves while leaves come, go and move.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "engine/physics/AabbTree.h"

using namespace Norix;

namespace {

// Checks the tree against a plain list of boxes that is searched one by one. The fixture keeps
// that list in `leaves`, and a test that changes the tree must make the same change there before
// it compares `Query` with `BruteForce`. Both return sorted item numbers, so the order in which
// the tree visits its leaves doesn't matter. Two further tests skip the list and check known
// answers: the height after sorted inserts, and a tree that is emptied and used again.
class AabbTreeTest : public ::testing::Test {
protected:
    // Centres spread over 200 units in x and z but 20 in y, a flat world in which boxes overlap
    // more often. Half extents of 0.1 to 4 give edges of 0.2 to 8.
    Aabb RandomBox() {
        std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
        std::uniform_real_distribution<float> extent(0.1f, 4.0f);
        const Vec3 center(coordinate(random), coordinate(random) * 0.1f, coordinate(random));
        const Vec3 half(extent(random), extent(random), extent(random));
        return {center - half, center + half};
    }
    // Sorting keeps duplicates, so a leaf reported twice makes the comparison fail just as a
    // missed one does.
    std::vector<std::uint32_t> Query(const Aabb& box) const {
        std::vector<std::uint32_t> found;
        tree.Query(box, [&found](std::uint32_t item) { found.push_back(item); });
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<std::uint32_t> BruteForce(const Aabb& box) const {
        std::vector<std::uint32_t> found;
        for (const auto& [item, entry] : leaves) {
            if (entry.second.Overlaps(box)) found.push_back(item);
        }
        return found;  // the map keeps items sorted
    }

    std::mt19937 random{99};
    AabbTree tree;
    // `Remove`, `Move` and `Box` take the leaf id that `Insert` returned, while queries report the
    // item number, so both are kept.
    std::map<std::uint32_t, std::pair<int, Aabb>> leaves;  // item -> leaf id, box
};

TEST_F(AabbTreeTest, QueriesMatchBruteForceThroughInsertsRemovesAndMoves) {
    std::uint32_t nextItem = 0;
    // Each round adds 100 leaves and then drops about a third of them, so the population settles
    // near 200: (200 + 100) * 2/3 = 200.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 100; ++i) {
            const Aabb box = RandomBox();
            leaves[nextItem] = {tree.Insert(box, nextItem), box};
            ++nextItem;
        }
        std::uniform_int_distribution<int> pick(0, 2);
        // The header has no increment because `erase` already returns the next iterator; a second
        // advance would skip a leaf.
        for (auto it = leaves.begin(); it != leaves.end();) {
            const int action = pick(random);
            if (action == 0) {
                tree.Remove(it->second.first);
                it = leaves.erase(it);
                continue;
            }
            if (action == 1) {
                it->second.second = RandomBox();
                // The leaf id must survive a move, since later rounds go on using the stored one.
                tree.Move(it->second.first, it->second.second);
            }
            ++it;
        }
        for (int q = 0; q < 20; ++q) {
            // Growing the probe by 0 to 19 units covers small queries as well as ones that cross
            // many branches.
            const Aabb probe = RandomBox().Expanded(static_cast<float>(q));
            ASSERT_EQ(Query(probe), BruteForce(probe)) << "round " << round;
        }
        // The exact comparison demands that the tree keeps the box it was given, without a margin
        // around it.
        for (const auto& [item, entry] : leaves) ASSERT_EQ(tree.Box(entry.first).min, entry.second.min);
    }
    EXPECT_FALSE(leaves.empty());
}

TEST_F(AabbTreeTest, StaysShallowWhenLeavesArriveInSortedOrder) {
    // A row of trees inserted left to right is the worst case for an unbalanced tree.
    for (std::uint32_t i = 0; i < 4096; ++i) {
        const float x = static_cast<float>(i);
        tree.Insert({Vec3(x, 0.0f, 0.0f), Vec3(x + 0.5f, 1.0f, 0.5f)}, i);
    }
    // 4096 leaves are 2^12, so a perfectly balanced tree has height 12; the bound allows twice
    // that, while a chain would be thousands deep.
    EXPECT_LE(tree.Height(), 2 * 12);
    // Item i covers i to i + 0.5. The probe from 10.2 to 12.1 therefore meets 10, 11 and 12, but
    // not 9, which ends at 9.5, or 13.
    EXPECT_EQ(Query({Vec3(10.2f, 0.0f, 0.0f), Vec3(12.1f, 1.0f, 1.0f)}),
              (std::vector<std::uint32_t>{10, 11, 12}));
}

TEST_F(AabbTreeTest, EmptiesAndRefillsCleanly) {
    std::vector<int> ids;
    for (std::uint32_t i = 0; i < 50; ++i) ids.push_back(tree.Insert(RandomBox(), i));
    for (const int id : ids) tree.Remove(id);
    EXPECT_TRUE(tree.Empty());
    EXPECT_TRUE(Query({Vec3(-1000.0f), Vec3(1000.0f)}).empty());
    // Item 7 was also used in the first fill, so its return must come from the new leaf.
    tree.Insert({Vec3(0.0f), Vec3(1.0f)}, 7);
    EXPECT_EQ(Query({Vec3(0.5f), Vec3(2.0f)}), (std::vector<std::uint32_t>{7}));
}

}  // namespace
