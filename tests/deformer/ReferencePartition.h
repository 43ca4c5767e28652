/*
 * Sorts a mesh's vertex indexes into chunks with boxes, as the expected value for comparisons.
 * ChunkSetUp deals the vertices to the eight octants of a slightly enlarged mesh box, and
 * SplitChunk then halves each over-full octant along its longest axis, calling itself until
 * NeedsSplit says no. The order of chunks and of the indexes inside them is part of the result, so
 * the order of loops, appends and erasures matters as much as the boxes. An index goes into at
 * most one chunk.
 */
#pragma once
// The chunk partition written out step by step, the slow way: a remaining list that loses
// each assigned index one at a time, and every split testing all of its chunk's vertices.
// The fast partition must produce exactly what this produces.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "deformer/DeformChunk.h"

namespace MeshDeformer::reference {

struct Settings {
    bool useChunking = true;
    int maxVertsPerChunk = 100;
    // When set, a chunk whose box is no larger than this along its split axis is kept
    // over-full instead of split. Unset: split without limit (may never end).
    std::optional<float> minSplitSize;
};

// Must pick the axis just as SplitChunk does, or the limit would be tested on another side than
// the one cut. The comparisons are strict, so on a tie x wins over y and y over z. An infinite
// side is refused because dividing it never makes it smaller.
inline bool CanSplit(const engine::Bounds& box, const Settings& settings) {
    // With no limit, more vertices at one point than a chunk may hold always land in the same
    // half, so the recursion would not end.
    if (!settings.minSplitSize) return true;
    const engine::Vector3 s = box.size();
    int axis = 0;
    if (std::fabs(s.y) > std::fabs(s[axis])) axis = 1;
    if (std::fabs(s.z) > std::fabs(s[axis])) axis = 2;
    return s[axis] > *settings.minSplitSize && !std::isinf(s[axis]);
}

// The maximum itself is allowed: with 100, a chunk of 100 vertices stays whole and one of 101 is
// split.
inline bool NeedsSplit(const DeformChunk& chunk, const Settings& settings) {
    return static_cast<int>(chunk.vertexIndexes.size()) > settings.maxVertsPerChunk &&
           CanSplit(chunk.chunkBounds, settings);
}

inline std::vector<DeformChunk> SplitChunk(const DeformChunk& chunkToSplit,
                                           std::span<const engine::Vector3> vertices,
                                           const Settings& settings) {
    const engine::Vector3 size = chunkToSplit.chunkBounds.size();
    int axis = 0;
    if (std::fabs(size.y) > std::fabs(size[axis])) axis = 1;
    if (std::fabs(size.z) > std::fabs(size[axis])) axis = 2;
    const float m = size[axis];

    engine::Vector3 childSize = size;
    // The halves overlap. For a side of 1.8 each child is 1.0 long with its centre 0.45 from the
    // middle, so A covers -0.05 to 0.95 and B -0.95 to 0.05.
    childSize[axis] = m / 1.8f;
    engine::Vector3 centreA = chunkToSplit.chunkBounds.center;
    centreA[axis] += m / 4;
    engine::Vector3 centreB = centreA;
    centreB[axis] -= m / 2;

    std::vector<DeformChunk> result(2);
    result[0].chunkBounds = engine::Bounds(centreA, childSize);
    result[1].chunkBounds = engine::Bounds(centreB, childSize);
    for (int index : chunkToSplit.vertexIndexes) {
        // A vertex in the overlap goes to A, which is asked first. B takes the rest without a
        // test, so no index is lost even if it lies outside B's box.
        if (result[0].chunkBounds.Contains(vertices[index])) {
            result[0].vertexIndexes.push_back(index);
        } else {
            result[1].vertexIndexes.push_back(index);
        }
    }

    const bool splitA = NeedsSplit(result[0], settings);
    const bool splitB = NeedsSplit(result[1], settings);
    if (splitA) {
        // Leaves go behind both halves, so result[1] is still B when its turn comes.
        std::vector<DeformChunk> leaves = SplitChunk(result[0], vertices, settings);
        result.insert(result.end(), leaves.begin(), leaves.end());
    }
    if (splitB) {
        std::vector<DeformChunk> leaves = SplitChunk(result[1], vertices, settings);
        result.insert(result.end(), leaves.begin(), leaves.end());
    }
    // B goes before A: erasing the first entry first would move B to index 0.
    if (splitB) result.erase(result.begin() + 1);
    if (splitA) result.erase(result.begin());
    std::erase_if(result, [](const DeformChunk& c) { return c.vertexIndexes.empty(); });
    return result;
}

inline std::vector<DeformChunk> ChunkSetUp(std::span<const engine::Vector3> vertices,
                                           const engine::Bounds& meshBounds,
                                           const engine::Bounds& baseMeshBounds,
                                           const Settings& settings) {
    const int n = static_cast<int>(vertices.size());
    if (!settings.useChunking) {
        DeformChunk whole;
        whole.chunkBounds = baseMeshBounds;
        for (int i = 0; i < n; ++i)
            whole.vertexIndexes.push_back(i);
        return {whole};
    }

    // One percent larger, so that vertices on the surface of the mesh box are inside an octant
    // despite rounding. With extents of 1, the positive octant reaches from 0 to 1.01.
    const engine::Vector3 e = meshBounds.extents * 1.01f;
    const engine::Vector3 c = meshBounds.center;
    std::vector<int> remaining;
    for (int i = 0; i < n; ++i)
        remaining.push_back(i);

    std::vector<DeformChunk> result;
    for (float sx : {1.0f, -1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            for (float sz : {1.0f, -1.0f}) {
                DeformChunk chunk;
                chunk.chunkBounds.center =
                    c + engine::Vector3(sx * e.x / 2, sy * e.y / 2, sz * e.z / 2);
                chunk.chunkBounds.extents = e / 2.0f;
                // Only vertices not yet taken are tested, so one on a face shared by two octants
                // belongs to the earlier, the positive side coming first.
                for (int index : remaining) {
                    if (chunk.chunkBounds.Contains(vertices[index])) {
                        chunk.vertexIndexes.push_back(index);
                    }
                }
                if (chunk.vertexIndexes.empty()) continue;
                for (int index : chunk.vertexIndexes) {
                    remaining.erase(std::find(remaining.begin(), remaining.end(), index));
                }
                result.push_back(std::move(chunk));
            }
        }
    }

    // Whole chunks keep their order and the leaves follow them all: if the second of three octants
    // splits in two, the result is first, third, leaf, leaf.
    std::vector<DeformChunk> replacements;
    std::vector<bool> replaced;
    for (const DeformChunk& chunk : result) {
        const bool split = NeedsSplit(chunk, settings);
        replaced.push_back(split);
        if (split) {
            std::vector<DeformChunk> leaves = SplitChunk(chunk, vertices, settings);
            replacements.insert(replacements.end(), leaves.begin(), leaves.end());
        }
    }
    std::vector<DeformChunk> kept;
    for (size_t i = 0; i < result.size(); ++i) {
        if (!replaced[i]) kept.push_back(std::move(result[i]));
    }
    kept.insert(kept.end(), replacements.begin(), replacements.end());
    return kept;
}

}  // namespace MeshDeformer::reference
