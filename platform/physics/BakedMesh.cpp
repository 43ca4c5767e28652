/*
 * Turns mesh data into collision data that many colliders can share. MeshData::Of copies what is
 * needed out of a Mesh; BakedMesh::Build makes from that copy either hull points with their volume
 * and centre, or a triangle array with its tree. MakeShape then gives each collider a light shape
 * at its own scale, so the costly work is not repeated per collider.
 */
#include "platform/physics/BakedMesh.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

#include "platform/graphics/Mesh.h"

namespace engine {

namespace {

// Given to hull shapes only; Bullet adds it outside the points.
constexpr float kMeshMargin = 0.01f;

btVector3 MeanOf(const std::vector<btVector3>& points) {
    btVector3 sum(0, 0, 0);
    for (const btVector3& p : points)
        sum += p;
    return points.empty() ? sum : sum / btScalar(points.size());
}

// The hull's volume and its centre, from a fan of tetrahedra on each face about a point inside.
void MeasureHull(const btConvexHullComputer& computer, BakedMesh& out) {
    // The hull points must already be in `out`. Their mean lies inside a convex solid, so the
    // tetrahedra fill it without overlapping.
    const btVector3 inside = MeanOf(out.hull);
    btScalar volume = 0;
    btVector3 moment(0, 0, 0);
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const int start = first->getSourceVertex();
        const btVector3 a = computer.vertices[start] - inside;
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        for (int n = 0; e->getTargetVertex() != start && n < computer.edges.size(); ++n) {
            const btVector3 b = computer.vertices[e->getSourceVertex()] - inside;
            const btVector3 c = computer.vertices[e->getTargetVertex()] - inside;
            // A tetrahedron's volume is a sixth of the triple product: three unit edges at right
            // angles give 1/6. The absolute value makes the winding of the face irrelevant.
            const btScalar v = std::abs(a.dot(b.cross(c))) / 6;
            volume += v;
            // The centre of a tetrahedron is the mean of its four corners; the fourth is the
            // origin here, hence (a + b + c) / 4, weighted by volume.
            moment += v * (a + b + c) / 4;
            e = e->getNextEdgeOfFace();
        }
    }
    out.hullVolume = volume;
    out.hullCentroid = volume > 0 ? inside + moment / volume : inside;
}

}  // namespace

std::shared_ptr<MeshData> MeshData::Of(const std::shared_ptr<Mesh>& mesh) {
    auto data = std::make_shared<MeshData>();
    data->id = mesh->id();
    data->version = mesh->version();
    data->mesh = mesh;
    const std::vector<Vector3>& v = mesh->vertices();
    data->vertices.resize(v.size() * 3);
    for (size_t i = 0; i < v.size(); ++i) {
        data->vertices[3 * i] = v[i].x;
        data->vertices[3 * i + 1] = v[i].y;
        data->vertices[3 * i + 2] = v[i].z;
    }
    // What a collider can hit: triangles, quads as two each, base vertices added.
    const std::span<const int> surface = mesh->surfaceTriangles();
    data->indices.assign(surface.begin(), surface.end());
    return data;
}

std::shared_ptr<BakedMesh> BakedMesh::Build(MeshData data, bool convex) {
    auto baked = std::make_shared<BakedMesh>();
    baked->id = data.id;
    baked->version = data.version;
    baked->convex = convex;
    baked->mesh = data.mesh;
    const int vertexCount = static_cast<int>(data.vertices.size() / 3);
    if (convex) {
        if (vertexCount == 0) return baked;
        // Fewer than four points enclose no volume, so they are kept as they are, with volume 0
        // and their mean as centre.
        if (vertexCount < 4) {
            for (int i = 0; i < vertexCount; ++i)
                baked->hull.emplace_back(data.vertices[3 * i], data.vertices[3 * i + 1],
                                         data.vertices[3 * i + 2]);
            baked->hullCentroid = MeanOf(baked->hull);
            return baked;
        }
        btConvexHullComputer computer;
        computer.compute(data.vertices.data(), 3 * sizeof(float), vertexCount, 0, 0);
        for (int i = 0; i < computer.vertices.size(); ++i)
            baked->hull.push_back(computer.vertices[i]);
        MeasureHull(computer, *baked);
        return baked;
    }
    const int triangleCount = static_cast<int>(data.indices.size() / 3);
    if (triangleCount == 0) return baked;
    // Moved before the Bullet objects are made, because btTriangleIndexVertexArray keeps pointers
    // into these arrays. They must not be resized while it exists.
    baked->vertices = std::move(data.vertices);
    baked->indices = std::move(data.indices);
    baked->triangles = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount, baked->indices.data(), 3 * static_cast<int>(sizeof(int)), vertexCount,
        baked->vertices.data(), 3 * static_cast<int>(sizeof(float)));
    baked->tree = std::make_unique<btBvhTriangleMeshShape>(baked->triangles.get(), true, true);
    return baked;
}

std::unique_ptr<btCollisionShape> BakedMesh::MakeShape(const btVector3& scale) const {
    if (empty()) return nullptr;
    // This shape refers to the shared tree and does not copy it, so the BakedMesh must outlive it.
    if (!convex) return std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), scale);
    auto shape = std::make_unique<btConvexHullShape>(&hull[0].x(), static_cast<int>(hull.size()),
                                                     static_cast<int>(sizeof(btVector3)));
    shape->setMargin(kMeshMargin);
    shape->setLocalScaling(scale);
    // The cached box depends on margin and scale, so it is computed after both.
    shape->recalcLocalAabb();
    return shape;
}

}  // namespace engine
