/*
 * Runs 20000 random insertions and removals on a ContactPairIndex next to a std::map and compares
 * the two, so that lookups are checked after much growth and deletion.
 */
#include "engine/Physics/ContactPairIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

using Engine::ContactPairIndex;

namespace {

TEST(ContactPairIndex, FindsPairsInEitherOrderThroughGrowthAndRemovals) {
    // Colliders stand in as addresses inside one array, so that they share their high bits as
    // real heap objects do.
    std::vector<int> colliders(64);
    auto at = [&](int i) { return static_cast<const void*>(&colliders[static_cast<size_t>(i)]); };
    ContactPairIndex index;
    std::map<std::pair<int, int>, uint32_t> expected;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 63);

    for (uint32_t step = 0; step < 20000; ++step) {
        int a = pick(random), b = pick(random);
        // The map needs one fixed order per pair, while the index is given pairs both ways round:
        // Set as drawn, Erase swapped, Find with the larger first.
        auto key = std::minmax(a, b);
        if (random() % 3 == 0) {
            index.Erase(at(b), at(a));
            expected.erase(key);
        } else {
            index.Set(at(a), at(b), step);
            expected[key] = step;
        }
        // A full comparison covers 2080 pairs, a collider with itself included, so it runs at
        // every 997th step, 21 times in all.
        if (step % 997 != 0) continue;
        ASSERT_EQ(index.Size(), expected.size()) << "step " << step;
        for (int i = 0; i < 64; ++i) {
            for (int j = i; j < 64; ++j) {
                auto found = expected.find({i, j});
                uint32_t value = found == expected.end() ? ContactPairIndex::NONE : found->second;
                ASSERT_EQ(index.Find(at(j), at(i)), value) << i << " " << j << " at step " << step;
            }
        }
    }
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(at(1), at(2)), ContactPairIndex::NONE);
}

} // namespace
