#include <gtest/gtest.h>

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

TEST(MeshFilter, OwnCopyLeavesTheSharedMeshAndOtherCopiesAlone) {
    TestWorld world;
    auto shared = Triangle();
    auto body = world.Create("Body");
    auto filter = body->AddComponent<MeshFilter>();
    filter->sharedMesh = shared;

    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_NE(own->id(), shared->id());
    EXPECT_EQ(filter->mesh(), own);  // made once
    EXPECT_EQ(filter->sharedMesh, own);

    // A copy of the live body edits a mesh of its own, not the original's.
    auto copy = Instantiate(body)->GetComponent<MeshFilter>();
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
    m.SetTriangles({0, 1, 3}, 0);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 3, 2, 1, 3}));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 3);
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
    m.RecalculateTangents();
    EXPECT_NEAR(m.tangents()[0].x, 1, 1e-5);
}

}  // namespace
