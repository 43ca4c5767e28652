#pragma once
// Divides the body mesh's vertices into boxes of at most maxVertsPerChunk vertices, so that an
// impact looks only at the vertices near it. Runs on whatever thread calls it and reads only
// the positions it is given; one instance serves one caller at a time and keeps its scratch
// buffers from run to run, which spares a repartition most of its memory setup.
//
// One pass finds the cell each vertex falls in some levels down the box tree (CellKeys),
// counting the vertices of every box on the way; the counts decide which boxes are chunks;
// a second pass sends each vertex, in vertex order, straight to its chunk. Only cells still
// over-full at that depth are divided further, vertex by vertex (ChunkSplitter).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "deformer/DeformChunk.h"

namespace MeshDeformer {

class CellKeys;

class ChunkPartition {
public:
    struct Request {
        std::span<const engine::Vector3> vertices;  // the working positions, copied for this run
        engine::Bounds meshBounds;                  // box of the deformed mesh, read with them
        engine::Bounds baseMeshBounds;              // box of the undeformed mesh
        bool useChunking = true;
        int maxVertsPerChunk = 100;
    };

    // Vertices at one point (or closer together than floats can separate) can never be
    // divided. A chunk whose box, along the axis it would be split on, is no longer than
    // this fraction of the longest edge of the partitioned box is therefore kept whole, even
    // when over-full, in the place a small enough chunk would take.
    static constexpr float kMinSplitFraction = 1.0f / 65536.0f;
    static float MinSplitSize(const engine::Bounds& meshBounds);

    // How the passes handle vertices: eight at a time with the processor's vector unit where
    // it has one (the default), or one by one. Both give the same chunks.
    enum class Sorting { Fastest, OneByOne };
    explicit ChunkPartition(Sorting sorting = Sorting::Fastest);

    // The chunk list for the request: with chunking on, the octants of the box (enlarged by
    // 1 %) that received vertices, over-full ones replaced by their split leaves; with
    // chunking off, one chunk of every vertex in the undeformed box. `cancelled` is asked
    // before every split and every few thousand vertices; once it answers true the run stops
    // and returns nothing.
    std::optional<std::vector<DeformChunk>> Run(const Request& request,
                                                const std::function<bool()>& cancelled);

private:
    bool CountCells(std::span<const engine::Vector3> vertices, const CellKeys& keys,
                    const std::function<bool()>& cancelled);
    bool Scatter(int** targets, const std::function<bool()>& cancelled) const;

    // The runs of consecutive vertices in one cell: where each starts, and its cell.
    std::vector<int> runStarts_;
    std::vector<uint32_t> runKeys_;
    int runCount_ = 0;
    // Vertices per box, depth by depth (levelAt_[d]: where depth d starts), and where each
    // cell's vertices go.
    std::vector<uint32_t> counts_;
    std::vector<size_t> levelAt_;
    std::vector<int> dest_;
    // Members of over-full cells with their positions, column by column (index, x, y, z),
    // in three sets: a split moves the members of one set into the other two.
    std::vector<int> indexes_;
    std::vector<float> coordinates_;
    bool wide_;
};

}  // namespace MeshDeformer
