#pragma once
// The collision shape of one version of a mesh: its triangles with their bounding-volume
// tree, or the points of its convex hull. Made from a copy of the mesh's data, on any
// thread; shared by every mesh collider given that data.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;

// What collision needs of a mesh, copied on the main thread.
struct MeshData {
    uint64_t id = 0;
    uint64_t version = 0;
    std::vector<float> vertices;  // x, y, z of each vertex
    std::vector<int> indices;     // three per triangle
    std::weak_ptr<const Mesh> mesh;

    static std::shared_ptr<MeshData> Of(const std::shared_ptr<Mesh>& mesh);
};

struct BakedMesh {
    uint64_t id = 0;
    uint64_t version = 0;
    bool convex = false;
    bool byBake = false;  // made by a bake, not on assignment
    std::weak_ptr<const Mesh> mesh;

    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;  // goes before the triangles it reads
    std::vector<btVector3> hull;
    // The solid the hull encloses: its volume and the centre of that volume (the mean of its
    // points when it encloses none). Unset for triangles.
    btScalar hullVolume = 0;
    btVector3 hullCentroid{0, 0, 0};

    // The hull, or the triangles and their tree (which take over the data's arrays).
    static std::shared_ptr<BakedMesh> Build(MeshData data, bool convex);

    bool empty() const { return convex ? hull.empty() : tree == nullptr; }
    // A shape of this mesh for one collider, at that scale; null when empty.
    std::unique_ptr<btCollisionShape> MakeShape(const btVector3& scale) const;
};

}  // namespace engine
