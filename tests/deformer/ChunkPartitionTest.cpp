/*
 * Checks the chunk partition against a slower step-by-step one that must give exactly the same
 * chunks. Meshes come from fixed seeds or are laid out by hand, so a failure can be repeated. They
 * go through Fast, which also compares the two ways of sorting, and through Reference; ExpectSame
 * then compares the results, and ExpectEveryVertexOnce checks what must hold whatever the
 * reference says. The reference runs without a split limit unless asked, which suits only meshes
 * whose vertices can be parted down to maxVerts. The last tests cover chunking switched off and
 * cancelling.
 */
#include "deformer/ChunkPartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "tests/deformer/ReferencePartition.h"

namespace {

using engine::Bounds;
using engine::Vector3;
using MeshDeformer::ChunkPartition;
using MeshDeformer::DeformChunk;
using Chunks = std::vector<DeformChunk>;

// Starts from the first vertex rather than from zero, so a mesh away from the origin does not get
// a box stretched to reach it.
std::pair<Vector3, Vector3> Corners(const std::vector<Vector3>& vertices) {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {lo, hi};
}

Bounds BoundsOf(const std::vector<Vector3>& vertices) {
    Bounds box;
    if (vertices.empty()) return box;
    const auto [lo, hi] = Corners(vertices);
    box.SetMinMax(lo, hi);
    return box;
}

// The step-by-step partition, with or without the limit on splitting.
Chunks Reference(const std::vector<Vector3>& vertices, int maxVerts, const Bounds& box,
                 bool withSplitLimit = false) {
    // The reference takes the mesh box and the base box separately. Here both are the same box, as
    // in Fast, so the two sides get equal input.
    MeshDeformer::reference::Settings settings{true, maxVerts, std::nullopt};
    if (withSplitLimit) settings.minSplitSize = ChunkPartition::MinSplitSize(box);
    return MeshDeformer::reference::ChunkSetUp(vertices, box, box, settings);
}

// The third argument picks the overload: a bool lands here and the box is worked out from the
// vertices, a Bounds goes to the one above.
Chunks Reference(const std::vector<Vector3>& vertices, int maxVerts, bool withSplitLimit = false) {
    return Reference(vertices, maxVerts, BoundsOf(vertices), withSplitLimit);
}

std::string Describe(const DeformChunk& chunk) {
    std::ostringstream out;
    const Bounds& b = chunk.chunkBounds;
    out << "box (" << b.center.x << ", " << b.center.y << ", " << b.center.z << ") +- ("
        << b.extents.x << ", " << b.extents.y << ", " << b.extents.z << "), "
        << chunk.vertexIndexes.size() << " vertices:";
    // At most 12 indexes are printed to keep a failure readable; the count before them is the full
    // one.
    for (size_t i = 0; i < std::min<size_t>(chunk.vertexIndexes.size(), 12); ++i) {
        out << ' ' << chunk.vertexIndexes[i];
    }
    return out.str();
}

// Same chunks, same order, same boxes, same vertices in the same order.
void ExpectSame(const Chunks& fast, const Chunks& reference) {
    // Must come before the loop, which indexes both lists by the size of the first. A failed
    // ASSERT leaves only this helper, so the calling test goes on.
    ASSERT_EQ(fast.size(), reference.size());
    for (size_t i = 0; i < fast.size(); ++i) {
        // The comparison is exact, while Describe prints floats with the stream's default six
        // digits. Two boxes one rounding step apart can therefore fail here and still look alike
        // in the message.
        ASSERT_TRUE(fast[i] == reference[i])
            << "chunk " << i << "\n  fast:      " << Describe(fast[i])
            << "\n  reference: " << Describe(reference[i]);
    }
}

const std::function<bool()> kNeverCancelled = [] { return false; };

// The fast partition, sorting eight at a time where the processor can, and checked against
// the same partition sorting one by one.
Chunks Fast(const std::vector<Vector3>& vertices, int maxVerts, const Bounds& box) {
    ChunkPartition fastest(ChunkPartition::Sorting::Fastest);
    ChunkPartition oneByOne(ChunkPartition::Sorting::OneByOne);
    auto chunks = fastest.Run({vertices, box, box, true, maxVerts}, kNeverCancelled);
    auto slow = oneByOne.Run({vertices, box, box, true, maxVerts}, kNeverCancelled);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. The test below it guards the dereferences instead.
    EXPECT_TRUE(chunks.has_value() && slow.has_value());
    if (chunks && slow) {
        SCOPED_TRACE("sorting one by one");
        // The one-by-one result is passed first, so under this trace the message's "fast" means
        // sorting one by one and "reference" means the fastest sorting.
        ExpectSame(*slow, *chunks);
    }
    return chunks.value_or(Chunks{});
}

Chunks Fast(const std::vector<Vector3>& vertices, int maxVerts) {
    return Fast(vertices, maxVerts, BoundsOf(vertices));
}

// No chunk is empty, every vertex is in exactly one chunk, and each chunk lists its vertices
// in ascending order.
void ExpectEveryVertexOnce(const Chunks& chunks, size_t vertexCount) {
    // Counts how often each index turns up: 0 at the end is a lost vertex, 2 a vertex put in two
    // chunks. The count is needed besides the order check, since is_sorted accepts the same index
    // twice in a row.
    std::vector<int> seen(vertexCount, 0);
    for (const DeformChunk& chunk : chunks) {
        ASSERT_FALSE(chunk.vertexIndexes.empty());
        ASSERT_TRUE(std::is_sorted(chunk.vertexIndexes.begin(), chunk.vertexIndexes.end()));
        for (int index : chunk.vertexIndexes) {
            // The index is checked on both sides before it is used on the counters, so a bad one
            // fails the test rather than writing outside the vector.
            ASSERT_GE(index, 0);
            ASSERT_LT(static_cast<size_t>(index), vertexCount);
            ++seen[index];
        }
    }
    for (size_t i = 0; i < vertexCount; ++i)
        ASSERT_EQ(seen[i], 1) << "vertex " << i;
}

// Points are spread around (3, -1, 7), which other tests rely on when they place clusters or
// stacks inside this box. A size of 0 on an axis makes the mesh flat there. C++ leaves open in
// which order the three draws are made, so tests must not count on particular coordinates.
std::vector<Vector3> RandomBox(unsigned seed, int n, Vector3 size) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    std::vector<Vector3> vertices(n);
    for (Vector3& v : vertices)
        v = Vector3(u(rng), u(rng), u(rng)) * size + Vector3(3, -1, 7);
    return vertices;
}

// A closed shell like a car body: a stretched, bumpy sphere, ring after ring.
std::vector<Vector3> RandomShell(unsigned seed, int n) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> bump(0.9f, 1.1f);
    std::vector<Vector3> vertices;
    // For n = 2500 this is the root of 1250, cut to 35. At least 2 are kept because theta divides
    // by rings - 1.
    const int rings = std::max(2, static_cast<int>(std::sqrt(n / 2.0)));
    for (int i = 0; static_cast<int>(vertices.size()) < n; ++i) {
        // The remainder runs theta from pole to pole, and the whole-number quotient moves phi on
        // after each such sweep. With 35 rings, 70 sweeps of 35 make a full turn at 2450 vertices;
        // the last 50 of 2500 begin a second turn, with other bumps.
        const float theta = 3.14159265f * static_cast<float>(i % rings) / (rings - 1);
        const float phi = 6.2831853f * static_cast<float>(i / rings) / (2 * rings);
        const float r = bump(rng);
        vertices.emplace_back(2.2f * r * std::sin(theta) * std::cos(phi),
                              0.7f * r * std::cos(theta),
                              1.0f * r * std::sin(theta) * std::sin(phi));
    }
    return vertices;
}

// Whole-number points of a cube, in scrambled index order: many lie exactly on the faces of
// octants and of split boxes, and the cube's equal sides exercise the split-axis ties.
std::vector<Vector3> Grid(unsigned seed, int side, int copies) {
    std::vector<Vector3> vertices;
    for (int c = 0; c < copies; ++c) {
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                for (int z = 0; z < side; ++z)
                    vertices.emplace_back(x, y, z);
            }
        }
    }
    // Without the shuffle, index order would follow position, and a partition that mixed up the
    // order within a chunk would be harder to catch.
    std::shuffle(vertices.begin(), vertices.end(), std::mt19937(seed));
    return vertices;
}

// Moves coordinates of random vertices exactly onto the faces and centres of the boxes the
// partition of the original mesh used. Boxes depend only on the mesh box, which two added
// corner vertices keep as it was.
std::vector<Vector3> SnappedToFaces(unsigned seed, std::vector<Vector3> vertices, int maxVerts) {
    // Box and corners are taken before anything moves, because the faces collected below belong to
    // this box.
    const Bounds box = BoundsOf(vertices);
    const auto [lo, hi] = Corners(vertices);
    std::vector<float> faces[3];
    for (const DeformChunk& chunk : Reference(vertices, maxVerts)) {
        for (int k = 0; k < 3; ++k) {
            for (float f : {chunk.chunkBounds.min()[k], chunk.chunkBounds.max()[k],
                            chunk.chunkBounds.center[k]}) {
                // Octants reach a little beyond the mesh box, to 1.01 times its half-size. Outer
                // faces are skipped, since a vertex snapped to one would enlarge the mesh box and
                // shift every face.
                if (f >= box.min()[k] && f <= box.max()[k]) faces[k].push_back(f);
            }
        }
    }
    std::mt19937 rng(seed);
    for (Vector3& v : vertices) {
        for (int k = 0; k < 3; ++k) {
            // About half the coordinates move, each axis on its own, so vertices land on faces,
            // edges and corners of boxes as well as staying inside them.
            if (!faces[k].empty() && rng() % 2 == 0) v[k] = faces[k][rng() % faces[k].size()];
        }
    }
    // The low corner goes into the middle and the high one at the end. Snapping may have moved the
    // vertices that held the box open, and these two restore it exactly, as the check below
    // confirms.
    vertices.insert(vertices.begin() + static_cast<long>(vertices.size() / 2), lo);
    vertices.push_back(hi);
    EXPECT_EQ(BoundsOf(vertices), box);
    return vertices;
}

// --- Same result as the step-by-step partition ---------------------------------------------

struct MeshCase {
    std::string name;
    std::vector<Vector3> vertices;
    int maxVerts;
};

// No mesh here may have more than maxVerts vertices at one point: they are compared without a
// split limit, and every chunk must then fit.
std::vector<MeshCase> ComparableMeshes() {
    std::vector<MeshCase> cases;
    for (unsigned seed : {1u, 2u, 3u}) {
        for (int n : {1, 9, 101, 1000, 3000}) {
            // The limit is 10, 55 and 100 for seeds 1, 2 and 3. So 1 and 9 vertices fit without
            // any split, and 101 is one too many for the largest limit.
            cases.push_back({"box" + std::to_string(n) + "s" + std::to_string(seed),
                             RandomBox(seed, n, Vector3(4, 1.5f, 2)),
                             10 + 45 * static_cast<int>(seed - 1)});
        }
        cases.push_back({"shell2500s" + std::to_string(seed), RandomShell(seed, 2500), 20});
        // The limit given for snapping is the one the case is run with, so the faces come from
        // boxes about as deep as those the test will use.
        cases.push_back({"snapped" + std::to_string(seed),
                         SnappedToFaces(seed, RandomBox(seed + 10, 1500, Vector3(2, 2, 1)), 12),
                         12});
        cases.push_back({"snappedShell" + std::to_string(seed),
                         SnappedToFaces(seed, RandomShell(seed + 20, 2000), 10), 10});
    }
    cases.push_back({"cube", RandomBox(4, 2000, Vector3(1, 1, 1)), 10});
    cases.push_back({"flat", RandomBox(5, 2000, Vector3(3, 0, 2)), 10});
    cases.push_back({"line", RandomBox(6, 1000, Vector3(0, 0, 5)), 100});
    cases.push_back({"grid", Grid(1, 12, 1), 10});
    // 216 separate points with a limit of 1, so every vertex must end up in a chunk of its own.
    cases.push_back({"gridMaxOne", Grid(2, 6, 1), 1});
    cases.push_back({"gridThreeCopies", Grid(3, 9, 3), 10});
    // Ten copies of each point meet a limit of ten: a box holding a single point is exactly full
    // and must not count as over-full.
    cases.push_back({"gridCopiesAtLimit", Grid(4, 8, 10), 10});
    cases.push_back({"gridLarge", Grid(5, 14, 1), 100});
    return cases;
}

TEST(ChunkPartition, MatchesTheStepByStepPartition) {
    for (const MeshCase& mesh : ComparableMeshes()) {
        SCOPED_TRACE(mesh.name);
        const Chunks fast = Fast(mesh.vertices, mesh.maxVerts);
        ExpectSame(fast, Reference(mesh.vertices, mesh.maxVerts));
        ExpectEveryVertexOnce(fast, mesh.vertices.size());
        for (const DeformChunk& chunk : fast) {
            EXPECT_LE(static_cast<int>(chunk.vertexIndexes.size()), mesh.maxVerts);
        }
    }
}

TEST(ChunkPartition, VerticesOutsideTheGivenBoxAreLeftOutAsStepByStep) {
    const std::vector<Vector3> vertices = RandomBox(7, 1500, Vector3(2, 2, 2));
    const Bounds small(Vector3(3.2f, -1.1f, 7), Vector3(1.2f, 1, 1.5f));
    const Chunks fast = Fast(vertices, 20, small);
    ExpectSame(fast, Reference(vertices, 20, small));
    size_t total = 0;
    for (const DeformChunk& chunk : fast)
        total += chunk.vertexIndexes.size();
    // Some vertices must be left out and some kept; otherwise the comparison above would say
    // nothing about the box. For the same reason ExpectEveryVertexOnce does not apply here.
    EXPECT_LT(total, vertices.size());
    EXPECT_GT(total, 0u);
}

TEST(ChunkPartition, OneInstanceGivesTheSameResultRunAfterRun) {
    ChunkPartition partition;
    // Shrinks, goes empty and grows again, so anything left over from a larger run would show in
    // the next. The first and last meshes are the same one.
    for (int n : {3000, 40, 0, 2000, 3000}) {
        const std::vector<Vector3> vertices = RandomShell(static_cast<unsigned>(n), n);
        const Bounds box = BoundsOf(vertices);
        auto chunks = partition.Run({vertices, box, box, true, 16}, kNeverCancelled);
        ASSERT_TRUE(chunks);
        ExpectSame(*chunks, Reference(vertices, 16));
    }
}

// --- Faces and order -------------------------------------------------------------------------

TEST(ChunkPartition, VertexOnTheMiddlePlaneGoesToThePlusSideAndTheSplitMiddleToChildA) {
    // 12 vertices in a 2x1x1 box around the origin; 4 of them on x = 0.
    std::vector<Vector3> vertices;
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        for (float y : {-0.5f, 0.5f}) {
            for (float z : {-0.5f, 0.5f})
                vertices.emplace_back(x, y, z);
        }
    }
    // No octant gets more than 2 vertices, so none is split and each chunk is a whole octant; the
    // sign of its centre tells which side took the vertex.
    const Chunks chunks = Fast(vertices, 10);
    ExpectSame(chunks, Reference(vertices, 10));
    for (const DeformChunk& chunk : chunks) {
        for (int index : chunk.vertexIndexes) {
            if (vertices[index].x == 0) {
                EXPECT_GT(chunk.chunkBounds.center.x, 0);
            }
        }
    }

    // The + + + octant spans [0, 1.01] in x, its middle plane is x = 0.505. With 29 vertices
    // it is split along x (all its sides are equal); the 11 on that plane go to the + half A.
    std::vector<Vector3> packed = {Vector3(-1, -1, -1), Vector3(1, 1, 1)};
    std::vector<int> onPlane;
    for (int i = 0; i < 11; ++i) {
        onPlane.push_back(static_cast<int>(packed.size()));
        // This x has to be the plane's own value. Anything lower would fall to half B and upset
        // the counts of 12 and 17 below.
        packed.emplace_back(1.01f / 2, 0.3f + 0.05f * i, 0.5f);
    }
    for (int i = 0; i < 17; ++i)
        packed.emplace_back(0.1f, 0.3f + 0.03f * i, 0.6f);
    const Chunks split = Fast(packed, 20);
    ExpectSame(split, Reference(packed, 20));
    ASSERT_EQ(split.size(), 3u);  // the - - - octant, then A and B of the + + + one
    // The 11 vertices on the plane plus the corner (1, 1, 1). The 17 at x = 0.1 make up the other
    // half.
    EXPECT_EQ(split[1].vertexIndexes.size(), 12u);
    EXPECT_EQ(split[2].vertexIndexes.size(), 17u);
    EXPECT_GT(split[1].chunkBounds.center.x, split[2].chunkBounds.center.x);
    for (int index : onPlane) {
        EXPECT_TRUE(std::ranges::count(split[1].vertexIndexes, index)) << index;
    }
}

TEST(ChunkPartition, OverFullOctantIsReplacedByItsLeavesAfterTheSmallOctants) {
    // 1000 vertices along x in the + + + octant, 30 in the - - - one.
    std::vector<Vector3> vertices = {Vector3(-1, -1, -1), Vector3(1, 1, 1)};
    for (int i = 0; i < 1000; ++i)
        vertices.emplace_back(0.1f + 0.0009f * i, 0.5f, 0.5f);
    for (int i = 0; i < 30; ++i)
        vertices.emplace_back(-0.5f, -0.5f, -0.01f * i - 0.1f);
    const Chunks chunks = Fast(vertices, 100);
    ExpectSame(chunks, Reference(vertices, 100));
    ExpectEveryVertexOnce(chunks, vertices.size());
    // The full octant holds 1001 vertices with the corner, which takes at least 11 leaves of up to
    // 100; the small octant makes 12.
    ASSERT_GT(chunks.size(), 10u);
    EXPECT_LT(chunks[0].chunkBounds.center.x, 0);  // the small octant comes first
    for (size_t i = 1; i < chunks.size(); ++i) {
        EXPECT_LE(chunks[i].vertexIndexes.size(), 100u);
        EXPECT_LT(chunks[i].chunkBounds.extents.x, 0.505f / 2);  // no octant-sized box left
    }
}

// --- Chunks that cannot be divided -----------------------------------------------------------

TEST(ChunkPartition, StacksOfVerticesAtOnePointStayInOneOverFullChunk) {
    struct Case {
        std::string name;
        std::vector<Vector3> vertices;
        std::vector<int> stack;  // the vertices that share (nearly) one position
        int maxVerts;
    };
    std::vector<Case> cases;
    {
        Case c{"stack among others", RandomBox(8, 1200, Vector3(2, 1, 1)), {}, 100};
        for (int i = 0; i < 250; ++i) {
            // Positions rise by 5, so an insertion does not move the copies placed before it. They
            // end up at 3, 8, 13 and so on, with four other vertices between neighbours.
            const int at = 5 * i + 3;
            c.vertices.insert(c.vertices.begin() + at, Vector3(3.25f, -1.1f, 7.1f));
        }
        for (int i = 0; i < static_cast<int>(c.vertices.size()); ++i) {
            if (c.vertices[i] == Vector3(3.25f, -1.1f, 7.1f)) c.stack.push_back(i);
        }
        cases.push_back(c);
    }
    {
        Case c{"every vertex at one point", std::vector<Vector3>(300, Vector3(1, 2, 3)), {}, 100};
        for (int i = 0; i < 300; ++i)
            c.stack.push_back(i);
        cases.push_back(c);
    }
    {
        // 40 neighbouring floats: closer together than the split limit.
        Case c{"one float apart", RandomBox(9, 500, Vector3(1, 1, 1)), {}, 10};
        // One float step near 3.1 is about 2.4e-7, so the 40 vertices span roughly 1e-5 in a mesh
        // about 1 across.
        float x = 3.1f;
        for (int i = 0; i < 40; ++i) {
            c.stack.push_back(static_cast<int>(c.vertices.size()));
            c.vertices.emplace_back(x, -1, 7);
            x = std::nextafter(x, 10.0f);
        }
        cases.push_back(c);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Chunks fast = Fast(c.vertices, c.maxVerts);
        // Halving cannot part vertices at one point, so the reference needs the same limit to stop
        // at.
        ExpectSame(fast, Reference(c.vertices, c.maxVerts, /*withSplitLimit=*/true));
        ExpectEveryVertexOnce(fast, c.vertices.size());
        const std::set<int> stack(c.stack.begin(), c.stack.end());
        const float limit = ChunkPartition::MinSplitSize(BoundsOf(c.vertices));
        int overFull = 0;
        for (const DeformChunk& chunk : fast) {
            // Chunks within the limit need no excuse. An over-full one may hold stack vertices
            // only, and its box must be down to the split limit on every side.
            if (static_cast<int>(chunk.vertexIndexes.size()) <= c.maxVerts) continue;
            ++overFull;
            for (int index : chunk.vertexIndexes)
                EXPECT_TRUE(stack.count(index));
            const Vector3 size = chunk.chunkBounds.size();
            EXPECT_LE(std::max({size.x, size.y, size.z}), limit);
        }
        // Not exactly one: the vertices one float apart do differ, and a box face between them can
        // leave two over-full chunks.
        EXPECT_GE(overFull, 1);
    }
}

TEST(ChunkPartition, MatchesTheStepByStepPartitionWhereBoxFacesRound) {
    // A small mesh far from the origin with dense clusters: deep boxes are only a few float
    // steps wide, children's faces round onto or inside their parent's.
    for (unsigned seed : {14u, 15u, 16u}) {
        SCOPED_TRACE(seed);
        std::vector<Vector3> vertices = RandomBox(seed, 800, Vector3(1, 0.5f, 0.7f));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-0.001f, 0.001f);
        for (Vector3& v : vertices)
            v += Vector3(4000, 3000, -5000);
        for (int cluster = 0; cluster < 3; ++cluster) {
            // A copy, because adding vertices may move the vector's storage. Later clusters may
            // also start from a vertex of an earlier one.
            const Vector3 at = vertices[rng() % vertices.size()];
            // Floats near 4000 and 3000 are about 0.00024 apart, so a jitter of 0.001 either way
            // leaves some 9 values per axis. The 150 vertices share about 80 places at most.
            for (int i = 0; i < 150; ++i)
                vertices.emplace_back(at + Vector3(u(rng), u(rng), 0));
        }
        const Chunks fast = Fast(vertices, 10);
        ExpectSame(fast, Reference(vertices, 10, /*withSplitLimit=*/true));
        ExpectEveryVertexOnce(fast, vertices.size());
    }
    // A centimetre across, ten kilometres out: a float step is a large part of even the
    // upper boxes.
    std::vector<Vector3> tiny = RandomBox(17, 1200, Vector3(0.01f));
    // Near 10000 a float step is about 0.001, so the mesh is only some ten steps wide in x; y and
    // z keep their fine steps.
    for (Vector3& v : tiny)
        v += Vector3(10000, 0, 0);
    const Chunks fast = Fast(tiny, 10);
    ExpectSame(fast, Reference(tiny, 10, /*withSplitLimit=*/true));
    ExpectEveryVertexOnce(fast, tiny.size());
}

TEST(ChunkPartition, TheSplitLimitLeavesSeparableClustersAlone) {
    // 150 vertices in a cluster a thousandth of the mesh wide: split as step by step.
    std::vector<Vector3> vertices = RandomBox(10, 400, Vector3(4, 2, 2));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 0.004f);
    for (int i = 0; i < 150; ++i)
        vertices.emplace_back(3 + u(rng), -1 + u(rng), 7 + u(rng));
    const Chunks fast = Fast(vertices, 10);
    // Compared without the split limit on purpose: equal results show that the limit did not stop
    // any split here.
    ExpectSame(fast, Reference(vertices, 10));
    for (const DeformChunk& chunk : fast)
        EXPECT_LE(chunk.vertexIndexes.size(), 10u);
}

// --- Empty mesh and chunking off -------------------------------------------------------------

TEST(ChunkPartition, EmptyMeshAndChunkingOff) {
    // Differs from the dented box, so the check on chunkBounds can tell which of the two the
    // single chunk took.
    const Bounds base(Vector3(0, 0.5f, 0), Vector3(4, 1, 2));
    const std::vector<Vector3> dented = RandomBox(12, 500, Vector3(5, 1, 2));
    const Bounds dentedBox = BoundsOf(dented);
    const std::vector<Vector3> none;
    struct Case {
        std::string name;
        const std::vector<Vector3>* vertices;
        bool useChunking;
        size_t chunkCount;
    };
    for (const Case& c :
         {Case{"empty, chunking on", &none, true, 0}, Case{"empty, chunking off", &none, false, 1},
          Case{"dented, chunking off", &dented, false, 1}}) {
        SCOPED_TRACE(c.name);
        ChunkPartition partition;
        const auto chunks =
            partition.Run({*c.vertices, dentedBox, base, c.useChunking, 10}, kNeverCancelled);
        ASSERT_TRUE(chunks);
        ExpectSame(*chunks, MeshDeformer::reference::ChunkSetUp(*c.vertices, dentedBox, base,
                                                                {c.useChunking, 10, {}}));
        // Has to be fatal, as front() below needs a chunk to exist.
        ASSERT_EQ(chunks->size(), c.chunkCount);
        if (!c.useChunking) {
            EXPECT_EQ(chunks->front().chunkBounds, base);
            EXPECT_EQ(chunks->front().vertexIndexes.size(), c.vertices->size());
        }
    }
}

// --- Cancelling ------------------------------------------------------------------------------

TEST(ChunkPartition, CancelledRunReturnsNothingAndStopsAtOnce) {
    const std::vector<Vector3> vertices = RandomShell(13, 50000);
    const Bounds box = BoundsOf(vertices);
    ChunkPartition partition;

    int checks = 0;
    auto counting = [&checks] {
        ++checks;
        return false;
    };
    ASSERT_TRUE(partition.Run({vertices, box, box, true, 100}, counting));
    const int fullRunChecks = checks;
    // Asked at least once every few thousand vertices of each pass over the mesh.
    EXPECT_GE(fullRunChecks, 2 * (50000 / 8192));

    for (bool useChunking : {true, false}) {
        // Runs from the first question to the last one of a full run; a yes at the very end must
        // still discard the result.
        for (int cancelAt : {1, 2, 7, fullRunChecks / 2, fullRunChecks}) {
            // The full count was taken with chunking on, so with chunking off only a cancel at the
            // first question is tried.
            if (!useChunking && cancelAt > 1) continue;
            SCOPED_TRACE(testing::Message()
                         << "chunking " << useChunking << ", cancel at check " << cancelAt);
            checks = 0;
            // Keeps saying yes from that check on. A further question would push the counter past
            // cancelAt, which the comparison below would catch.
            auto cancelling = [&checks, cancelAt] { return ++checks >= cancelAt; };
            EXPECT_FALSE(partition.Run({vertices, box, box, useChunking, 100}, cancelling));
            EXPECT_EQ(checks, cancelAt);  // not asked again once it said yes
        }
    }
    // A cancelled run leaves the instance fit for the next one.
    const auto chunks = partition.Run({vertices, box, box, true, 100}, kNeverCancelled);
    ASSERT_TRUE(chunks);
    ExpectEveryVertexOnce(*chunks, vertices.size());
}

}  // namespace
