#pragma once
// Collision shapes made from meshes, kept by mesh identity and data version so that every
// mesh collider given the same data shares one shape. Shapes are made on any thread, from
// a copy of the mesh that the main thread takes: a worker asking for a bake waits until
// the main thread comes by (Serve) and hands it that copy.
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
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
};

// The shape of one version of a mesh: its triangles with their bounding-volume tree, or
// the points of its convex hull.
struct BakedMesh {
    uint64_t id = 0;
    uint64_t version = 0;
    bool convex = false;
    bool byBake = false;  // made by Physics::BakeMesh, not on assignment
    std::weak_ptr<const Mesh> mesh;

    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;  // goes before the triangles it reads
    std::vector<btVector3> hull;

    bool empty() const { return convex ? hull.empty() : tree == nullptr; }
    // A shape of this mesh for one collider, at that scale; null when empty.
    std::unique_ptr<btCollisionShape> MakeShape(const btVector3& scale) const;
};

class MeshBakery {
public:
    // The engine whose scene holds the meshes; its physics world.
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::shared_ptr<Mesh> FindMesh(uint64_t id) = 0;
    };

    static MeshBakery& instance();

    static std::shared_ptr<MeshData> Copy(const std::shared_ptr<Mesh>& mesh);  // main thread
    static std::shared_ptr<BakedMesh> Build(const MeshData& data, bool convex);

    // The shape of exactly that version, if one was made.
    std::shared_ptr<const BakedMesh> Find(uint64_t id, uint64_t version, bool convex);
    void Store(std::shared_ptr<const BakedMesh> baked);

    bool Bake(uint64_t id, bool convex, const std::function<bool()>& cancelled);

    // Main thread.
    void Attach(Source& source);
    void Detach(Source& source);
    void Serve(Source& source);

private:
    struct Request {
        uint64_t id = 0;
        std::shared_ptr<MeshData> data;
        bool served = false;
    };

    std::mutex mutex_;
    std::condition_variable served_;
    Source* source_ = nullptr;
    std::thread::id mainThread_;
    std::vector<std::shared_ptr<Request>> requests_;
    std::atomic<bool> waiting_{false};
    std::map<std::pair<uint64_t, bool>, std::shared_ptr<const BakedMesh>> baked_;
};

}  // namespace engine
