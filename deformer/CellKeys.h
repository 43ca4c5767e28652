#pragma once
// The cell each vertex falls in at a fixed depth of the partition's box tree, found without
// moving any vertex: a key whose bits, from the top, are the sides of the octant (x, y, z;
// 1 for the + side) and then one bit per split level (1 for half A). A key's leading bits
// name the vertex's box at every shallower depth too.
//
// This rests on two facts of the tree: all boxes of one depth have the same size, so every
// split of a depth is along the same axis; and a box's position along an axis depends only
// on the choices made along that axis. Whether a vertex goes to half A then depends on one
// coordinate only, as long as every vertex of a box lies inside it; the constructor checks
// that for every box of the depths it resolves and resolves fewer depths where floats are
// too coarse for it.
#include <cstdint>
#include <span>

#include "deformer/ChunkBox.h"

namespace MeshDeformer {

class CellKeys {
public:
    static constexpr int kMaxDepth = 20;

    // Runs of consecutive vertices in one cell: run r holds the vertices from start[r] up to
    // start[r + 1] and has key[r]. The caller provides room for one run per vertex, plus
    // eight starts and keys.
    struct Runs {
        int* start;
        uint32_t* key;
        int count = 0;
        uint32_t last = ~0u;  // the key of the run under way; no key has all bits set
    };

    // Keys below the first octant `plus` (+ side on every axis) and the last one `minus`,
    // for at most `depth` split levels, and never past a level that cannot split.
    CellKeys(const Box& plus, const Box& minus, float minSplit, int depth);

    int depth() const { return depth_; }
    int bits() const { return 3 + depth_; }
    // The key of a vertex in no octant.
    uint32_t outside() const { return 1u << bits(); }

    // Adds the vertices [first, last) to `runs`, which holds the vertices before `first`.
    void AddRuns(std::span<const engine::Vector3> vertices, int first, int last, bool wide,
                 Runs& runs) const;
    // Closes the runs after the last vertex.
    static void Finish(Runs& runs, int vertexCount) { runs.start[runs.count] = vertexCount; }

    uint32_t KeyOf(const engine::Vector3& p) const;

private:
    struct Level {
        int axis;
        float quarter, extent, half;  // see Halving
        uint32_t bit;
    };
    int ValidLevels(int levels, int axis, int depth, float centre, float lo, float hi) const;
    void AddRunsEightAtATime(const engine::Vector3* vertices, int first, int last,
                             Runs& runs) const;

    int depth_ = 0;
    Level levels_[kMaxDepth];
    float loPlus_[3], hiPlus_[3], loMinus_[3], hiMinus_[3], centrePlus_[3], centreMinus_[3];
};

}  // namespace MeshDeformer
