#include "deformer/CellKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "deformer/ChunkPartition.h"
#include "deformer/EightWide.h"

namespace {

using engine::Bounds;
using engine::Vector3;
using MeshDeformer::Box;
using MeshDeformer::CellKeys;

struct Octants {
    Box boxes[8];  // visiting order: + before -, x outermost
};

Octants OctantsOf(const Bounds& meshBounds) {
    const Vector3 e = meshBounds.extents * 1.01f;
    const Vector3 c = meshBounds.center;
    Octants o;
    int i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f})
            for (float sz : {1.0f, -1.0f})
                o.boxes[i++] = Box(c + Vector3(sx * e.x / 2, sy * e.y / 2, sz * e.z / 2), e / 2.0f);
    return o;
}

bool Inside(const Box& box, const Vector3& p) {
    return p.x >= box.lo.x && p.x <= box.hi.x && p.y >= box.lo.y && p.y <= box.hi.y &&
           p.z >= box.lo.z && p.z <= box.hi.z;
}

// The key the box tests give: the first octant holding the point, then half A whenever A's
// box holds it, else half B.
uint32_t KeyByBoxTests(const Octants& octants, int depth, const Vector3& p) {
    const int bits = 3 + depth;
    for (int o = 0; o < 8; ++o) {
        if (!Inside(octants.boxes[o], p)) continue;
        uint32_t key = static_cast<uint32_t>(7 - o) << depth;
        Box box = octants.boxes[o];
        for (int d = 0; d < depth; ++d) {
            const auto [a, b] = MeshDeformer::Halve(box);
            const bool toA = Inside(a, p);
            key |= static_cast<uint32_t>(toA) << (bits - 4 - d);
            box = toA ? a : b;
        }
        return key;
    }
    return 1u << bits;
}

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    Bounds box;      // the box partitioned (may leave vertices out)
    bool fullDepth;  // whether floats let the keys go as deep as asked
};

std::vector<Mesh> Meshes() {
    std::vector<Mesh> meshes;
    auto add = [&](std::string name, Vector3 size, Vector3 at, bool fullDepth, float boxScale) {
        std::mt19937 rng(static_cast<unsigned>(meshes.size()) + 3);
        std::uniform_real_distribution<float> u(-0.5f, 0.5f);
        std::vector<Vector3> vertices(3000);
        for (Vector3& v : vertices)
            v = Vector3(u(rng), u(rng), u(rng)) * size + at;
        // A point on the middle planes, where the + side takes it, and one in the + x half.
        vertices.push_back(at);
        vertices.push_back(at + Vector3(size.x * 0.25f, 0, 0));
        Bounds box;
        box.center = at;
        box.extents = size * 0.5f * boxScale;
        meshes.push_back({std::move(name), std::move(vertices), box, fullDepth});
    };
    add("car-sized", Vector3(4.4f, 1.4f, 2), Vector3(0, 0.7f, 0), true, 1);
    add("long and thin", Vector3(20, 0.1f, 0.1f), Vector3(1, 2, 3), true, 1);
    add("far from the origin", Vector3(1, 0.5f, 0.7f), Vector3(4000, 3000, -5000), true, 1);
    add("box smaller than the mesh", Vector3(3, 2, 1), Vector3(0, 0, 0), true, 0.6f);
    // A centimetre across, ten kilometres out: one float step is a large part of a box.
    add("too small for its place", Vector3(0.01f, 0.01f, 0.01f), Vector3(10000, 0, 0), false, 1);
    return meshes;
}

TEST(CellKeys, KeysNameTheBoxesTheContainmentTestsChoose) {
    for (const Mesh& mesh : Meshes()) {
        SCOPED_TRACE(mesh.name);
        const Octants octants = OctantsOf(mesh.box);
        const float minSplit = MeshDeformer::ChunkPartition::MinSplitSize(mesh.box);
        const CellKeys keys(octants.boxes[0], octants.boxes[7], minSplit, 12);
        if (mesh.fullDepth) {
            EXPECT_EQ(keys.depth(), 12);
        } else {
            EXPECT_LT(keys.depth(), 12);
        }
        for (const Vector3& p : mesh.vertices) {
            ASSERT_EQ(keys.KeyOf(p), KeyByBoxTests(octants, keys.depth(), p))
                << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
    }
}

TEST(CellKeys, RunsAreTheKeysOfConsecutiveVerticesAlikeEightAtATimeOrOneByOne) {
    for (const Mesh& mesh : Meshes()) {
        SCOPED_TRACE(mesh.name);
        const Octants octants = OctantsOf(mesh.box);
        const CellKeys keys(octants.boxes[0], octants.boxes[7],
                            MeshDeformer::ChunkPartition::MinSplitSize(mesh.box), 6);
        // Vertices grouped in short stretches of one cell, as a modelled mesh has them.
        std::vector<Vector3> vertices;
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            for (size_t k = 0; k < i % 5; ++k)
                vertices.push_back(mesh.vertices[i]);
        }
        const int n = static_cast<int>(vertices.size());
        for (bool wide : {false, MeshDeformer::wide::Available()}) {
            SCOPED_TRACE(wide ? "eight at a time" : "one by one");
            std::vector<int> starts(n + 9);
            std::vector<uint32_t> runKeys(n + 8);
            CellKeys::Runs runs{starts.data(), runKeys.data()};
            // In uneven blocks, as the partition hands them over between cancel checks.
            for (int first = 0; first < n; first += 1237)
                keys.AddRuns(vertices, first, std::min(n, first + 1237), wide, runs);
            CellKeys::Finish(runs, n);
            ASSERT_GT(runs.count, 0);
            EXPECT_EQ(starts[0], 0);
            for (int r = 0; r < runs.count; ++r) {
                ASSERT_LT(starts[r], starts[r + 1]);
                if (r > 0) {
                    ASSERT_NE(runKeys[r], runKeys[r - 1]);
                }
                for (int v = starts[r]; v < starts[r + 1]; ++v)
                    ASSERT_EQ(runKeys[r], keys.KeyOf(vertices[v])) << "vertex " << v;
            }
            EXPECT_EQ(starts[runs.count], n);
        }
    }
}

}  // namespace
