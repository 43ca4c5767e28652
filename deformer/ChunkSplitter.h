#pragma once
// Splits over-full chunks whose members are held column by column (index, x, y, z): each
// split is one stable pass over the chunk's own members that sends those inside half A's box
// to one column set and the rest to another, eight at a time with the processor's vector
// unit where it has one. Deep levels run in cache, since a chunk's halves are split before
// its neighbours are touched.
#include <array>
#include <functional>
#include <vector>

#include "deformer/ChunkBox.h"
#include "deformer/DeformChunk.h"

namespace MeshDeformer {

// How many vertices (or runs of them) a partition pass handles between two looks at its
// cancel flag.
inline constexpr int kCancelCheckEvery = 8192;

// One column set: member indices and their x, y and z, by position.
struct ColumnSet {
    int* index;
    float* axis[3];
};

// A stretch of chunk members in one column set. A reversed stretch holds its members last
// first.
struct Slice {
    int begin;
    int end;
    int set;
    bool reversed;
    int count() const { return end - begin; }
};

class ChunkSplitter {
public:
    // Splits work in the three column sets (a chunk's halves go to the two sets it is not
    // in, at its own positions) and append their leaves to `out`. `cancelled` is asked before
    // every split and every few thousand members.
    ChunkSplitter(const std::array<ColumnSet, 3>& sets, bool wide, int maxVerts, float minSplit,
                  const std::function<bool()>& cancelled, std::vector<DeformChunk>& out)
        : sets_(sets),
          wide_(wide),
          maxVerts_(maxVerts),
          minSplit_(minSplit),
          cancelled_(cancelled),
          out_(out) {}

    // Replaces an over-full chunk by its two halves: A takes every member inside its box, B
    // the rest; the halves that are small enough come first (A, B), then A's leaves, then
    // B's. False when cancelled.
    bool Split(const Box& parent, const Slice& slice);

private:
    bool Splits(const Box& box, int count) const {
        return SplitsChunk(box.extents, count, maxVerts_, minSplit_);
    }
    void Emit(const Box& box, const Slice& slice);
    bool Divide(const Slice& slice, const Box& inside, std::array<Slice, 2>& parts);

    std::array<ColumnSet, 3> sets_;
    bool wide_;
    int maxVerts_;
    float minSplit_;
    const std::function<bool()>& cancelled_;
    std::vector<DeformChunk>& out_;
};

}  // namespace MeshDeformer
