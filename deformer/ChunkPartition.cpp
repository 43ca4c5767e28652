#include "deformer/ChunkPartition.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "deformer/CellKeys.h"
#include "deformer/ChunkSplitter.h"
#include "deformer/EightWide.h"

namespace MeshDeformer {

namespace {

using engine::Vector3;

// Room every target has beyond its members, so that a run can be stored eight at a time.
constexpr int kSlack = 7;

// How many split levels the cell keys resolve: deep enough that most cells need no further
// split, while the cell counts stay well below one per vertex.
int KeyDepth(int vertexCount, int maxVerts) {
    const int byVertices = std::bit_width(static_cast<unsigned>(vertexCount)) - 5;
    const int byChunks =
        std::bit_width(static_cast<unsigned>(vertexCount / std::max(1, maxVerts))) + 3;
    return std::clamp(std::min(byVertices, byChunks), 0, CellKeys::kMaxDepth);
}

// A box of the tree above the cells, with its key prefix at its depth.
struct Node {
    uint32_t prefix;
    Box box;
};

// A cell still over-full at the keys' depth: its members go to the columns at
// [begin, end), and the leaves its split yields go after the first `position` chunks.
struct Group {
    uint32_t cell;
    size_t position;
    Box box;
    int begin;
    int end;
    size_t leaves = 0;
};

// Sends each run's vertices, in order, to its cell's target: the index list of its chunk or
// of its over-full cell.
void ScatterOneByOne(const int* start, const uint32_t* key, int first, int last, const int* dest,
                     int** targets) {
    for (int r = first; r < last; ++r) {
        int*& target = targets[dest[key[r]]];
        for (int v = start[r]; v < start[r + 1]; ++v)
            *target++ = v;
    }
}

#ifdef CRUMPLE_X86

// The same, eight vertices to a store; a store may reach up to seven places past the run,
// which the target's later members or its spare room take.
__attribute__((target("avx2"))) void ScatterEightAtATime(const int* start, const uint32_t* key,
                                                         int first, int last, const int* dest,
                                                         int** targets) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int r = first; r < last; ++r) {
        int*& target = targets[dest[key[r]]];
        const int from = start[r], to = start[r + 1];
        int* index = target;
        for (int v = from; v < to; v += 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(index + (v - from)),
                                _mm256_add_epi32(_mm256_set1_epi32(v), lanes));
        }
        target = index + (to - from);
    }
}

#endif

// The boxes above the cells: which are chunks, which are over-full cells, in the order the
// chunk list takes them.
class TopLevels {
public:
    TopLevels(const std::vector<uint32_t>& counts, const std::vector<size_t>& levelAt, int depth,
              int maxVerts, float minSplit, int* dest, std::vector<DeformChunk>& chunks)
        : counts_(counts),
          levelAt_(levelAt),
          depth_(depth),
          maxVerts_(maxVerts),
          minSplit_(minSplit),
          dest_(dest),
          chunks_(chunks) {}

    // The boxes of one parent at `depth`, in visiting order: those small enough become
    // chunks at once, then the over-full ones are halved in turn (or, at the cells' depth,
    // left for the splitter).
    void Visit(int depth, const Node* nodes, int count) {
        for (int i = 0; i < count; ++i) {
            const int members = CountOf(depth, nodes[i].prefix);
            if (members > 0 && !Splits(nodes[i].box, members)) Chunk(depth, nodes[i]);
        }
        for (int i = 0; i < count; ++i) {
            const int members = CountOf(depth, nodes[i].prefix);
            if (!Splits(nodes[i].box, members)) continue;
            if (depth < depth_) {
                const auto [a, b] = Halve(nodes[i].box);
                const Node halves[2] = {{2 * nodes[i].prefix + 1, a}, {2 * nodes[i].prefix, b}};
                Visit(depth + 1, halves, 2);
            } else {
                groups_.push_back(
                    {nodes[i].prefix, chunks_.size(), nodes[i].box, grouped_, grouped_ + members});
                grouped_ += members + kSlack + 1;
            }
        }
    }

    std::vector<Group>& groups() { return groups_; }
    // Column places the over-full cells take, with their spare room.
    int grouped() const { return grouped_; }

private:
    int CountOf(int depth, uint32_t prefix) const {
        return static_cast<int>(counts_[levelAt_[depth] + prefix]);
    }
    bool Splits(const Box& box, int members) const {
        return SplitsChunk(box.extents, members, maxVerts_, minSplit_);
    }
    // A chunk for the box; every cell under it sends its members there.
    void Chunk(int depth, const Node& node) {
        const int id = static_cast<int>(chunks_.size());
        DeformChunk& chunk = chunks_.emplace_back();
        chunk.chunkBounds.center = node.box.center;
        chunk.chunkBounds.extents = node.box.extents;
        chunk.vertexIndexes.resize(static_cast<size_t>(CountOf(depth, node.prefix)) + kSlack);
        const int shift = depth_ - depth;
        std::fill(dest_ + (node.prefix << shift), dest_ + ((node.prefix + 1) << shift), id);
    }

    const std::vector<uint32_t>& counts_;
    const std::vector<size_t>& levelAt_;
    int depth_;
    int maxVerts_;
    float minSplit_;
    int* dest_;
    std::vector<DeformChunk>& chunks_;
    std::vector<Group> groups_;
    int grouped_ = 0;
};

// Puts the leaves of the over-full cells, which follow the other chunks in `chunks`, in
// their places.
void PlaceGroupLeaves(const std::vector<Group>& groups, size_t chunkCount,
                      std::vector<DeformChunk>& chunks) {
    std::vector<DeformChunk> ordered;
    ordered.reserve(chunks.size());
    size_t chunk = 0, leaf = chunkCount;
    for (const Group& g : groups) {
        for (; chunk < g.position; ++chunk)
            ordered.push_back(std::move(chunks[chunk]));
        for (size_t k = 0; k < g.leaves; ++k)
            ordered.push_back(std::move(chunks[leaf++]));
    }
    for (; chunk < chunkCount; ++chunk)
        ordered.push_back(std::move(chunks[chunk]));
    chunks = std::move(ordered);
}

}  // namespace

ChunkPartition::ChunkPartition(Sorting sorting)
    : wide_(sorting == Sorting::Fastest && wide::Available()) {}

float ChunkPartition::MinSplitSize(const engine::Bounds& meshBounds) {
    const Vector3 edges = meshBounds.extents * 1.01f * 2.0f;
    return std::max({std::fabs(edges.x), std::fabs(edges.y), std::fabs(edges.z)}) *
           kMinSplitFraction;
}

std::optional<std::vector<DeformChunk>> ChunkPartition::Run(
    const Request& request, const std::function<bool()>& cancelled) {
    const int n = static_cast<int>(request.vertices.size());
    std::vector<DeformChunk> chunks;

    if (!request.useChunking) {
        DeformChunk& whole = chunks.emplace_back();
        whole.chunkBounds = request.baseMeshBounds;
        whole.vertexIndexes.resize(n);
        for (int i = 0; i < n; ++i)
            whole.vertexIndexes[i] = i;
        if (cancelled()) return std::nullopt;
        return chunks;
    }

    // The eight octants of the enlarged box, + side before - side, x outermost, z innermost;
    // an octant's key prefix has a 1 for each + side.
    const Vector3 e = request.meshBounds.extents * 1.01f;
    const Vector3 c = request.meshBounds.center;
    Node octants[8];
    int o = 0;
    for (float sx : {1.0f, -1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            for (float sz : {1.0f, -1.0f}) {
                octants[o] = {static_cast<uint32_t>(7 - o),
                              Box(c + Vector3(sx * e.x / 2, sy * e.y / 2, sz * e.z / 2), e / 2.0f)};
                ++o;
            }
        }
    }
    const int maxVerts = request.maxVertsPerChunk;
    const float minSplit = MinSplitSize(request.meshBounds);
    const CellKeys keys(octants[0].box, octants[7].box, minSplit, KeyDepth(n, maxVerts));
    if (!CountCells(request.vertices, keys, cancelled)) return std::nullopt;

    // The chunks above the cells' depth, and the cells still over-full there.
    chunks.reserve(8 + 2 * static_cast<size_t>(n) / static_cast<size_t>(std::max(1, maxVerts)));
    const uint32_t cells = keys.outside();
    dest_.assign(cells + 1, -1);
    TopLevels top(counts_, levelAt_, keys.depth(), maxVerts, minSplit, dest_.data(), chunks);
    top.Visit(0, octants, 8);
    std::vector<Group>& groups = top.groups();
    const int chunkCount = static_cast<int>(chunks.size());
    const int groupCount = static_cast<int>(groups.size());
    for (int g = 0; g < groupCount; ++g)
        dest_[groups[g].cell] = chunkCount + g;
    dest_[cells] = chunkCount + groupCount;

    // The over-full cells' members go to the first of three column sets, where the
    // splitter divides them further.
    const size_t stride =
        groups.empty() ? 0 : (static_cast<size_t>(top.grouped()) + 8 + 1023) / 1024 * 1024 + 16;
    indexes_.resize(3 * stride);
    coordinates_.resize(9 * stride);
    std::array<ColumnSet, 3> sets{};
    for (size_t s = 0; s < 3 && stride > 0; ++s) {
        sets[s].index = indexes_.data() + s * stride;
        for (size_t k = 0; k < 3; ++k)
            sets[s].axis[k] = coordinates_.data() + (3 * s + k) * stride;
    }

    // Every vertex to its chunk, or to its over-full cell's index column, in vertex order.
    std::vector<int*> targets(static_cast<size_t>(chunkCount + groupCount + 1));
    for (int i = 0; i < chunkCount; ++i)
        targets[i] = chunks[i].vertexIndexes.data();
    for (int g = 0; g < groupCount; ++g)
        targets[chunkCount + g] = sets[0].index + groups[g].begin;
    std::vector<int> outside(counts_[levelAt_[keys.depth()] + cells] + kSlack);
    targets[chunkCount + groupCount] = outside.data();
    if (!Scatter(targets.data(), cancelled)) return std::nullopt;
    for (int i = 0; i < chunkCount; ++i)
        chunks[i].vertexIndexes.resize(chunks[i].vertexIndexes.size() - kSlack);

    // The over-full cells' leaves, each in its cell's place.
    for (const Group& g : groups) {
        for (int at = g.begin; at < g.end; ++at) {
            const Vector3& p = request.vertices[sets[0].index[at]];
            sets[0].axis[0][at] = p.x;
            sets[0].axis[1][at] = p.y;
            sets[0].axis[2][at] = p.z;
        }
    }
    ChunkSplitter splitter(sets, wide_, maxVerts, minSplit, cancelled, chunks);
    for (Group& g : groups) {
        const size_t before = chunks.size();
        if (!splitter.Split(g.box, Slice{g.begin, g.end, 0, false})) return std::nullopt;
        g.leaves = chunks.size() - before;
    }
    if (!groups.empty()) PlaceGroupLeaves(groups, static_cast<size_t>(chunkCount), chunks);
    if (cancelled()) return std::nullopt;
    return chunks;
}

// The runs of vertices in one cell, and every box's vertex count, depth by depth from the
// cells up to the octants. False when cancelled.
bool ChunkPartition::CountCells(std::span<const Vector3> vertices, const CellKeys& keys,
                                const std::function<bool()>& cancelled) {
    const int n = static_cast<int>(vertices.size());
    runStarts_.resize(static_cast<size_t>(n) + 9);
    runKeys_.resize(static_cast<size_t>(n) + 8);
    CellKeys::Runs runs{runStarts_.data(), runKeys_.data()};
    for (int block = 0; block < n; block += kCancelCheckEvery) {
        if (cancelled()) return false;
        keys.AddRuns(vertices, block, std::min(n, block + kCancelCheckEvery), wide_, runs);
    }
    CellKeys::Finish(runs, n);
    runCount_ = runs.count;

    const int depth = keys.depth();
    levelAt_.resize(static_cast<size_t>(depth) + 1);
    size_t size = 0;
    for (int d = depth; d >= 0; --d) {
        levelAt_[d] = size;
        size += (8u << d) + (d == depth);  // the cells' level ends with the outside count
    }
    counts_.assign(size, 0);
    uint32_t* cellCounts = counts_.data() + levelAt_[depth];
    for (int r = 0; r < runCount_; ++r)
        cellCounts[runKeys_[r]] += static_cast<uint32_t>(runStarts_[r + 1] - runStarts_[r]);
    for (int d = depth - 1; d >= 0; --d) {
        const uint32_t* below = counts_.data() + levelAt_[d + 1];
        uint32_t* here = counts_.data() + levelAt_[d];
        for (uint32_t i = 0; i < (8u << d); ++i)
            here[i] = below[2 * i] + below[2 * i + 1];
    }
    return true;
}

// Sends every run's vertices, in order, to its cell's target. False when cancelled.
bool ChunkPartition::Scatter(int** targets, const std::function<bool()>& cancelled) const {
    for (int block = 0; block < runCount_; block += kCancelCheckEvery) {
        if (cancelled()) return false;
        const int last = std::min(runCount_, block + kCancelCheckEvery);
#ifdef CRUMPLE_X86
        if (wide_) {
            ScatterEightAtATime(runStarts_.data(), runKeys_.data(), block, last, dest_.data(),
                                targets);
            continue;
        }
#endif
        ScatterOneByOne(runStarts_.data(), runKeys_.data(), block, last, dest_.data(), targets);
    }
    return true;
}

}  // namespace MeshDeformer
