#pragma once
// A deformable car body: collisions with it dent its mesh. Each contact point becomes one
// dent, pushed in along the contact's normal by the speed the other side comes at it with;
// a routine works it into the nearby vertices over one or more frames, at most about 1/120 s
// of real time a frame; afterwards the mesh is rewritten, its vertices are divided anew into
// chunks (boxes of few vertices, so that an impact looks only at the vertices near it) and
// its collision shape is baked again, both on worker threads unless threading is off or the
// engine runs deterministically (engine::Engine::SetDeterministic): then both are done at
// once, and a dent ends in the frame it starts, so a run repeats exactly.
#include <cstdint>
#include <memory>
#include <vector>

#include "deformer/DeformChunk.h"
#include "deformer/WorkerThread.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/math/Color.h"
#include "platform/physics/MeshCollider.h"

namespace MeshDeformer {

class MeshDeformer : public engine::Behaviour {
public:
    // A published chunk list: never changed, replaced whole by the next partition.
    using ChunkList = std::shared_ptr<const std::vector<DeformChunk>>;

    // Debug overlay: what a box stands for, and so its colour.
    enum class GizmoType { None = 0, Bounds = 1, Chunk = 2 };
    class GizmoCube {
    public:
        engine::Vector3 m_pos;   // centre
        engine::Vector3 m_size;  // size
        GizmoType m_gizType;
        GizmoCube(const engine::Vector3& pos, const engine::Vector3& size, GizmoType type)
            : m_pos(pos), m_size(size), m_gizType(type) {}
    };
    // One shape of the overlay, as a renderer draws it (mesh-local values, not transformed).
    struct GizmoShape {
        enum class Kind { Box, Sphere };
        Kind kind = Kind::Box;
        engine::Vector3 centre{0, 0, 0};
        engine::Vector3 size{0, 0, 0};  // boxes
        float radius = 0;               // spheres
        engine::Color colour;
    };

    engine::Ref<engine::MeshFilter> meshToDeform;  // unset: the filter of this object
    bool useCollisions = true;       // take this object's mesh collider when none is set
    bool updateMeshCollider = true;  // carried for the scenes; nothing reads it
    engine::Ref<engine::MeshCollider> meshColliderToUpdate;       // follows the dented mesh
    std::vector<engine::Ref<engine::SceneObject>> ignoreObjects;  // never dent this body
    // One entry per dent started, emptied when it ends: what dents now is not heard again.
    engine::Fresh<std::vector<engine::Ref<engine::SceneObject>>> tempIgnoreObjects;
    bool useChunking = true;                       // off: one chunk of every vertex
    int maxVertsPerChunk = 100;                    // a chunk with more is split
    float minCollisionVelocity = 3;                // slower collisions do nothing
    float maxCollisionVelocity = 30;               // faster ones count as this fast
    float deformationMagnitudeScale = 1;           // the dent depth of a collision at the top speed
    bool useThreading = true;                      // partition and bake on worker threads
    ChunkList deformChunks;                        // the published partition
    std::shared_ptr<engine::Mesh> baseMesh;        // the shared mesh, as it was; never modified
    std::shared_ptr<engine::Mesh> deformingMesh;   // the filter's own copy, dented
    std::vector<engine::Vector3> currentVertices;  // working positions, in mesh order
    std::vector<int> currentTriangles;
    std::vector<engine::SubMeshDescriptor> submeshes;
    engine::Fresh<WorkerThread<bool>> thread;            // the collision bake
    engine::Fresh<WorkerThread<ChunkList>> chunkThread;  // the partition
    engine::Fresh<bool> collisionMeshReady;  // a bake has finished, the collider waits for it
    engine::Fresh<int> deformationsRunning;
    std::vector<GizmoCube> gizmoCubes;
    std::vector<engine::Vector3> gizmoSpheres;
    int specificChunk = -1;  // overlay: -1 for the boxes, else the chunk to show

    MeshDeformer();
    // A copy has the original's settings and mesh data and none of its work: no dent counted,
    // no bake pending, no worker.
    MeshDeformer(const MeshDeformer&) = default;
    ~MeshDeformer() override;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroyed() override;

    // Partition of the current positions in the mesh's bounds: on a worker when threading is
    // on (returns at once), else now.
    void BeginChunkSetUp();
    // Partition of the current positions in `_meshBounds` (centre, half-extents), published now.
    void ChunkSetUp(const engine::Bounds& _meshBounds);
    // The chunks that replace an over-full chunk: its two halves along its longest axis, each
    // split again while it holds more than maxVertsPerChunk, empty ones left out.
    std::vector<DeformChunk> SplitChunk(const DeformChunk& _chunkToSplit) const;

    // One dent from a world-space contact point and relative velocity; `_tempIgnoreIndex` is
    // its entry in tempIgnoreObjects.
    void DeformMesh(const engine::Vector3& _deformPoint, const engine::Vector3& _relativeVelocity,
                    int _tempIgnoreIndex);
    // The routine of one dent (mesh-local point and displacement) over the chunks it selected
    // from `chunks`, which it holds on to whatever is published meanwhile.
    engine::Routine RunDeformationOverFrames(ChunkList chunks,
                                             std::vector<int> _inRangeChunkIndexes,
                                             engine::Vector3 _deformPoint,
                                             engine::Vector3 _relativeVelocity,
                                             int _tempIgnoreIndex);
    // Writes the working positions into the mesh, then repartitions and re-bakes.
    void UpdateMesh();
    // Bakes the collision shape of the mesh now and tells the collider on the next frame.
    void UpdateCollisionMesh(uint64_t _meshID, bool _convex);

    static float RemapFloat(float value, float from1, float to1, float from2, float to2);
    static engine::Vector3 RemapVector3(const engine::Vector3& value, float fromMagnitude1,
                                        float toMagnitude1, float fromMagnitude2,
                                        float toMagnitude2);

    static engine::Color GetGizmoColour(GizmoType _colour);
    // The overlay the scene editor draws for a selected deformer.
    std::vector<GizmoShape> GizmoOverlay() const;

private:
    // Takes a partition a worker has finished, if it is the newest one asked for.
    void TakePublishedChunks();
    int ChunkLimit() const;
    // Whether partitions and bakes go to the workers: threading on, and a run that need not
    // repeat exactly.
    bool Threaded() const;
    // The version deformingMesh had when this deformer last wrote (or captured) it.
    engine::Fresh<uint64_t> meshVersionWritten_;
};

}  // namespace MeshDeformer
