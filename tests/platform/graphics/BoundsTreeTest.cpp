/*
 * Compares BoundsTree queries with a linear scan while boxes are randomly inserted, moved and
 * removed. The parallel vectors boxes, leaves and live form the reference model, and an item's
 * value is its index in them. Each round changes the tree and the model together, then asks both
 * for the items in a random cube. Size and height are checked once at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/graphics/BoundsTree.h"

using namespace engine;

namespace {

using Tree = BoundsTree<int>;

// Every item whose box is not wholly outside one of the planes, the slow way.
std::vector<int> Expected(const std::vector<Tree::Box>& boxes, const std::vector<bool>& live,
                          const std::vector<Vector4>& planes) {
    std::vector<int> out;
    // Walks the indexes upwards, so the result is already sorted; the tree's result has to be
    // sorted before the two are compared.
    for (int i = 0; i < int(boxes.size()); ++i)
        if (live[i] && Tree::Classify(planes, boxes[i]) != Tree::Side::Outside) out.push_back(i);
    return out;
}

// Six planes of a box-shaped volume (inside facing).
std::vector<Vector4> Slab(const Vector3& lo, const Vector3& hi) {
    // A point p is inside a plane when dot(xyz, p) + w is not negative. With lo.x = -30 the first
    // plane gives 0 at x = -30 and 30 at x = 0.
    return {{1, 0, 0, -lo.x}, {-1, 0, 0, hi.x}, {0, 1, 0, -lo.y},
            {0, -1, 0, hi.y}, {0, 0, 1, -lo.z}, {0, 0, -1, hi.z}};
}

}  // namespace

TEST(BoundsTree, FindsWhatTheSlowWayFindsThroughInsertsMovesAndRemovals) {
    // The fixed seed makes a failing round repeat with the same boxes.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-100, 100), size(0, 4), step(-3, 3);
    auto randomBox = [&] {
        const Vector3 c{place(random), place(random), place(random)};
        const Vector3 h{size(random), size(random), size(random)};
        return Tree::Box{c - h, c + h};
    };
    Tree tree;
    std::vector<Tree::Box> boxes;
    // Handles returned by Insert, which Update and Remove need. Entries of removed items stay in
    // place so that later indexes do not shift; live marks them as gone.
    std::vector<int> leaves;
    std::vector<bool> live;
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 50; ++k) {  // new ones
            boxes.push_back(randomBox());
            leaves.push_back(tree.Insert(boxes.back(), int(boxes.size()) - 1));
            live.push_back(true);
        }
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (!live[i]) continue;
            // Of ten outcomes, 0 removes, 1 moves far, 2 and 3 move by at most 3 per axis, and the
            // rest leave the box alone.
            const unsigned roll = random() % 10;
            if (roll == 0) {  // gone
                tree.Remove(leaves[i]);
                live[i] = false;
            } else if (roll < 4) {  // moved a little or far
                const Vector3 d = roll == 1 ? Vector3{place(random), 0, place(random)}
                                            : Vector3{step(random), step(random), step(random)};
                boxes[i].lo += d;
                boxes[i].hi += d;
                tree.Update(leaves[i], boxes[i]);
            }
        }
        const Vector3 c{place(random), place(random), place(random)};
        const std::vector<Vector4> planes = Slab(c - Vector3(30), c + Vector3(30));
        std::vector<int> found;
        tree.Query(planes, [&](int item) {
            // The query may report items that only come near the volume, so the exact box decides.
            // A missed, removed or repeated item would still make the comparison fail.
            if (Tree::Classify(planes, boxes[item]) != Tree::Side::Outside) found.push_back(item);
        });
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, Expected(boxes, live, planes)) << "round " << round;
    }
    const int count = int(std::count(live.begin(), live.end(), true));
    EXPECT_EQ(tree.size(), count);
    // Balanced: a tree of n leaves is not much taller than log2 n.
    EXPECT_LE(tree.height(), 3 * int(std::log2(double(count))));
}
