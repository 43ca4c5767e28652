/*
 * Pins how meshes are shared, indexed, refused and shaded. Small hand-made meshes fix exact
 * numbers for the filter's own copy, for the vertex span of a sub-mesh and for the index lists
 * that must be rejected. The last test builds one sheet twice, marks one of the two dynamic and
 * sends both through a single seeded sequence of edits and recalculations, comparing positions,
 * normals and tangents after each step. It relies on MakeSheet putting plain triangles first in
 * the index list and on edits that never change the vertex count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/graphics/MeshFilter.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->SetTriangles({0, 1, 2});
    return m;
}

// Compares storage, not values: 0 and -0 count as different here and equal NaN patterns as the
// same, which operator== would turn round. The sizes are compared first so that memcmp cannot read
// past the shorter vector, and empty vectors skip it because their data() may be null.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A wavy sheet of n x n vertices with uvs and one loose vertex at the end: the front rows in
// a triangle sub-mesh that also holds a degenerate triangle, the back rows as quads counted
// from a base vertex, and a line to the loose vertex.
void MakeSheet(Mesh& m, int n) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            v.emplace_back(col * 0.1f, 0.05f * std::sin(col + 2.0f * row), row * 0.1f);
            uv.emplace_back(col / float(n), row / float(n));
        }
    // The loose vertex gets index n * n, and a uv of its own so that uvs and vertices stay equal
    // in number.
    v.emplace_back(5, 5, 5);
    uv.emplace_back(0, 0);
    const int mid = n / 2, base = mid * n;
    std::vector<int> indices;
    for (int row = 0; row < mid; ++row)
        for (int col = 0; col + 1 < n; ++col) {
            // The corners of one cell: b is one column on, c one row on, d diagonal to a. With n =
            // 14 the first cell is 0, 1, 14, 15 and gives the triangles 0 14 15 and 0 15 1. The
            // last front row reaches into row mid, so its far vertices are shared with the quads.
            const int a = row * n + col, b = a + 1, c = a + n, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    // Two equal corners give a triangle without area, so it has no direction to add to a normal.
    // It goes in before the count is taken and so belongs to the first sub-mesh.
    indices.insert(indices.end(), {0, 0, 1});
    const int triangles = static_cast<int>(indices.size());
    for (int row = mid; row + 1 < n; ++row)
        for (int col = 0; col + 1 < n; ++col) {
            // Stored relative to the base: with n = 14 the base is 98, so the cell at row 7 is
            // written 0 14 15 1 and means vertices 98 112 113 99.
            const int a = row * n + col - base, b = a + 1, c = a + n, d = c + 1;
            // The corners run round the cell, so the quad splits along the same diagonal and faces
            // the same way as the triangles in front.
            indices.insert(indices.end(), {a, c, d, b});
        }
    const int quads = static_cast<int>(indices.size()) - triangles;
    indices.insert(indices.end(), {0, n * n});
    // Vertices go in before indices, since SetIndices checks each index against the vertices
    // already there.
    m.SetVertices(std::move(v));
    m.SetUVs(std::move(uv));
    m.SetIndices(indices, {{0, triangles},
                           {triangles, quads, MeshTopology::Quads, base},
                           {triangles + quads, 2, MeshTopology::Lines}});
}

}  // namespace

TEST(MeshFilter, OwnCopyLeavesTheSharedMeshAndOtherCopiesAlone) {
    TestWorld world;
    auto shared = Triangle();
    auto body = world.Create("Body");
    auto filter = body->AddComponent<MeshFilter>();
    filter->sharedMesh = shared;

    // The first call to mesh() swaps the shared mesh for a private one, and from then on
    // sharedMesh returns that private one too.
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_NE(own->id(), shared->id());
    EXPECT_EQ(filter->mesh(), own);  // made once
    EXPECT_EQ(filter->sharedMesh, own);

    // A copy of the live body edits a mesh of its own, not the original's.
    auto copy = Instantiate(body)->GetComponent<MeshFilter>();
    // The source filter already owned a mesh when it was copied. The copy must still get another
    // one here rather than take the first for its own.
    auto copyOwn = copy->mesh();
    EXPECT_NE(copyOwn, own);
    copyOwn->SetVertices({{5, 5, 5}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(own->vertices()[0], Vector3(0, 0, 0));
    EXPECT_EQ(shared->vertices()[0], Vector3(0, 0, 0));
}

TEST(Mesh, SubMeshesAndRecalculation) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    m.SetIndices({0, 1, 2, 2, 1, 3}, {{0, 3}, {3, 3}});
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{2, 1, 3}));
    // Replaces only the indices of sub-mesh 0. The run of sub-mesh 1 keeps its contents and still
    // starts at 3.
    m.SetTriangles({0, 1, 3}, 0);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 3, 2, 1, 3}));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 3);
    // The three refusals: index 9 with four vertices, two indices that make no whole triangle, and
    // a sub-mesh number one past the last.
    EXPECT_THROW(m.SetTriangles({0, 1, 9}), std::invalid_argument);
    EXPECT_THROW(m.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(m.GetSubMesh(2), std::out_of_range);

    m.RecalculateNormals();
    // Clockwise seen from -z: the face looks towards -z.
    EXPECT_NEAR(m.normals()[0].z, -1, 1e-6);
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 0));
    m.SetUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    // Tangents follow the direction in which u grows. Here u equals x at each corner, so the
    // tangent is +x.
    m.RecalculateTangents();
    EXPECT_NEAR(m.tangents()[0].x, 1, 1e-5);
}

TEST(Mesh, SubMeshesCarryTopologyAndBaseVertexAndTheirVertexSpanIsWorkedOut) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 2}, {3, 0, 1}, {0, 0, 9}});
    // Triangles from vertex 0, one quad counted from vertex 2, a line between 5 and 6.
    m.SetIndices({0, 2, 1, 0, 1, 3, 2, 2, 3},
                 {{0, 3}, {3, 4, MeshTopology::Quads, 2}, {7, 2, MeshTopology::LineStrip, 3}});
    // The stored indices 0 1 3 2 plus base 2 name vertices 2, 3, 5 and 4. The span therefore
    // starts at 2 and holds 4 vertices, and the bounds enclose just those four positions.
    const SubMeshDescriptor& quad = m.GetSubMesh(1);
    EXPECT_EQ(quad.topology, MeshTopology::Quads);
    EXPECT_EQ(quad.baseVertex, 2);
    EXPECT_EQ(quad.firstVertex, 2);
    EXPECT_EQ(quad.vertexCount, 4);
    EXPECT_EQ(quad.bounds.min(), Vector3(0, 0, 0));
    EXPECT_EQ(quad.bounds.max(), Vector3(3, 2, 2));
    EXPECT_EQ(m.GetSubMesh(2).firstVertex, 5);
    EXPECT_EQ(m.GetSubMesh(2).vertexCount, 2);
    // GetTriangles adds the base vertex, while triangles() returns the indices as stored. Only the
    // stored form can be handed back to SetIndices together with the same sub-meshes.
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{2, 3, 5, 4}));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 2, 1, 0, 1, 3, 2, 2, 3}));
    // The surface: the triangle, the quad as two; the line makes none.
    const std::vector<int> surface(m.surfaceTriangles().begin(), m.surfaceTriangles().end());
    EXPECT_EQ(surface, (std::vector<int>{0, 2, 1, 2, 3, 5, 2, 5, 4}));
    m.RecalculateNormals();
    EXPECT_EQ(m.normals()[6], Vector3(0, 0, 0));  // on the line only

    // What the indices use cannot be taken away.
    EXPECT_THROW(m.SetVertices(std::vector<Vector3>(6)), std::invalid_argument);
    // The line uses vertex 3 + 3 = 6, so six positions would leave it pointing past the end. The
    // count of 7 shows that the old vertices are still in place.
    EXPECT_EQ(m.vertexCount(), 7);
}

TEST(Mesh, IndicesThatDoNotFitTheirSubMeshAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::vector<int> indices;
        std::vector<SubMeshDescriptor> subMeshes;
    };
    // Each case is tried on four vertices. From base 2 the index 2 means vertex 4, one too many.
    // With base -1 the indices 1 2 3 would land on 0 1 2, which all exist, so there it is the base
    // itself that is refused.
    const std::vector<Case> cases = {
        {"an index past the vertices", {0, 1, 4}, {{0, 3}}},
        {"a negative index", {0, -1, 2}, {{0, 3}}},
        {"a range past the list", {0, 1, 2}, {{1, 3}}},
        {"a negative range", {0, 1, 2}, {{0, -3}}},
        {"half a triangle", {0, 1, 2, 3}, {{0, 4}}},
        {"half a quad", {0, 1, 2, 3, 0, 1}, {{0, 6, MeshTopology::Quads}}},
        {"an odd line", {0, 1, 2}, {{0, 3, MeshTopology::Lines}}},
        {"an index past the vertices from its base", {0, 1, 2}, {{0, 3, MeshTopology::Points, 2}}},
        {"a negative base", {1, 2, 3}, {{0, 3, MeshTopology::Triangles, -1}}},
        {"an unknown topology", {0, 1}, {{0, 2, static_cast<MeshTopology>(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh m;
        m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        m.SetTriangles({0, 1, 2});
        // Taken after the valid setup, so an equal version afterwards shows that a refused call
        // does not count as a change.
        const uint64_t version = m.version();
        EXPECT_THROW(m.SetIndices(c.indices, c.subMeshes), std::invalid_argument);
        EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(m.subMeshCount(), 1);
        EXPECT_EQ(m.GetSubMesh(0).indexCount, 3);
        EXPECT_EQ(m.version(), version);
    }
}

// A dynamic mesh recalculates only around what moved; a plain one recalculates everything.
// Both, put through the same random sequence of changes, must hold the same bits throughout.
TEST(Mesh, ADynamicMeshShadesExactlyAsAWholeRecalculationWhateverChanges) {
    // The order must match the weights given to pick below, which are matched by position. They
    // add up to 23, so a dent comes up about 6 times in 23; a new operation needs a weight at the
    // same place.
    enum Op {
        kDent,           // a few vertices moved
        kBigMove,        // most of them moved
        kSamePositions,  // the positions written again unchanged
        kNormals,        // RecalculateNormals
        kTangents,       // RecalculateTangents
        kBoth,           // normals, bounds, tangents, as a dent's rewrite does
        kNewUVs,         // other uvs
        kSetNormals,     // normals from elsewhere
        kFlipATriangle,  // other indices
        kSameIndices,    // the indices written again unchanged
        kCopy,           // a copy carries on in place of the mesh
        kOpCount
    };
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(-1, 1);
        // Mostly dents and recalculations, so that most recalculations follow moved vertices.
        std::discrete_distribution<int> pick({6, 1, 1, 3, 3, 4, 1, 1, 1, 1, 1});
        Mesh dynamic, plain;
        MakeSheet(dynamic, 14);
        MakeSheet(plain, 14);
        dynamic.MarkDynamic();
        // 14 * 14 + 1 = 197 vertices, and no operation below changes that number.
        const int n = dynamic.vertexCount();
        for (int step = 0; step < 120; ++step) {
            const int op = pick(rng);
            SCOPED_TRACE(op);
            // Random numbers are drawn before this is called, never inside the change, or the two
            // meshes would get different edits.
            auto both = [&](auto&& change) {
                change(dynamic);
                change(plain);
            };
            std::vector<Vector3> v = dynamic.vertices();
            switch (op) {
                case kDent: {
                    // A copy, not a reference: the loop moves the chosen vertex too, and the
                    // centre must stay put while the others are measured against it.
                    const Vector3 at = v[rng() % n], push(unit(rng), unit(rng), unit(rng));
                    for (Vector3& p : v)
                        if (glm::length(p - at) < 0.15f) p += 0.05f * push;
                    both([&](Mesh& m) { m.SetVertices(v); });
                    break;
                }
                case kBigMove:
                    for (Vector3& p : v)
                        p.y += 0.01f * unit(rng);
                    // Each mesh gets its own temporary, because v is still needed for the second
                    // one.
                    both([&](Mesh& m) { m.SetVertices(std::vector<Vector3>(v)); });
                    break;
                case kSamePositions:
                    both([&](Mesh& m) { m.SetVertices(v); });
                    break;
                case kNormals:
                    both([](Mesh& m) { m.RecalculateNormals(); });
                    break;
                case kTangents:
                    both([](Mesh& m) { m.RecalculateTangents(); });
                    break;
                case kBoth:
                    both([](Mesh& m) {
                        m.RecalculateNormals();
                        m.RecalculateBounds();
                        m.RecalculateTangents();
                    });
                    break;
                // New uvs put earlier tangents out of date although no vertex moved, so moved
                // vertices alone cannot tell what to work out again.
                case kNewUVs: {
                    std::vector<Vector2> uv = dynamic.uv();
                    for (Vector2& t : uv)
                        t += Vector2(0.01f * unit(rng), 0.01f * unit(rng));
                    both([&](Mesh& m) { m.SetUVs(uv); });
                    break;
                }
                // Normals from outside must all be replaced by the next recalculation, including
                // those far from any dent.
                case kSetNormals: {
                    std::vector<Vector3> normals(n, Vector3(0, 1, 0));
                    both([&](Mesh& m) { m.SetNormals(normals); });
                    break;
                }
                case kFlipATriangle: {
                    std::vector<int> indices = dynamic.triangles();
                    // The front half holds 7 * 13 * 2 = 182 whole triangles before the degenerate
                    // one, so 60 stays well inside the triangle sub-mesh. Swapping two corners
                    // turns the triangle to face the other way.
                    const int t = static_cast<int>(rng() % 60);
                    std::swap(indices[3 * t + 1], indices[3 * t + 2]);
                    both([&](Mesh& m) { m.SetIndices(indices, m.subMeshes()); });
                    break;
                }
                case kSameIndices:
                    both([&](Mesh& m) { m.SetIndices(m.triangles(), m.subMeshes()); });
                    break;
                case kCopy:
                    // Only the dynamic mesh is replaced, so whatever the copy carries over must
                    // still lead to the same bits as the plain mesh.
                    dynamic = Mesh(dynamic);
                    break;
            }
            // Stops at the first difference, so the traces name the seed and the operation where
            // the meshes parted.
            ASSERT_TRUE(SameBits(dynamic.vertices(), plain.vertices()));
            ASSERT_TRUE(SameBits(dynamic.normals(), plain.normals()));
            ASSERT_TRUE(SameBits(dynamic.tangents(), plain.tangents()));
        }
    }
}
