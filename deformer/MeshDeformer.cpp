#include "deformer/MeshDeformer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <tuple>
#include <utility>

#include "deformer/ChunkBox.h"
#include "deformer/ChunkPartition.h"
#include "deformer/CoarseClock.h"
#include "platform/core/BackgroundThreads.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace MeshDeformer {

namespace {

using engine::Bounds;
using engine::Vector3;

// Real seconds a frame's dents may spend on vertices before they wait for the next frame.
constexpr double kTimeSlice = 1.0 / 120.0;

const MeshDeformer::ChunkList& EmptyList() {
    static const MeshDeformer::ChunkList empty = std::make_shared<const std::vector<DeformChunk>>();
    return empty;
}

const std::function<bool()> kNeverCancelled = [] { return false; };

// The one making of the deformer's physics bake: the shape the collider will use, or without
// a collider the hull or the triangles as asked. Made on the main thread; run there or on a
// worker.
engine::MeshBake CollisionBake(uint64_t meshId, bool convex, const engine::MeshCollider* collider) {
    return collider ? engine::Physics::BakeMesh(meshId, *collider)
                    : engine::Physics::BakeMesh(meshId, convex);
}

Bounds BoundsOf(std::span<const Vector3> vertices) {
    Bounds box;
    if (vertices.empty()) return box;
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    box.SetMinMax(lo, hi);
    return box;
}

// Counts a dent as running for as long as its routine exists. When the routine ends, and
// also when the engine drops it because the deformer was switched off or destroyed, the
// dent's ignore entry is cleared and the count goes down, so the deformer is never left deaf
// to the object that caused it.
class RunningDeformation {
public:
    RunningDeformation(MeshDeformer& deformer, int entry) : deformer_(deformer), entry_(entry) {
        ++*deformer_.deformationsRunning;
    }
    ~RunningDeformation() {
        auto& entries = *deformer_.tempIgnoreObjects;
        if (entry_ >= 0 && static_cast<size_t>(entry_) < entries.size()) entries[entry_] = nullptr;
        --*deformer_.deformationsRunning;
    }
    RunningDeformation(const RunningDeformation&) = delete;
    RunningDeformation& operator=(const RunningDeformation&) = delete;

private:
    MeshDeformer& deformer_;
    int entry_;
};

// The two halves of an over-full chunk and, recursively, theirs, halved as the partition
// halves them; a chunk whose box along its split axis is no longer than `minSplit` is kept
// whole, as the partition keeps it.
std::vector<DeformChunk> Split(const DeformChunk& parent, std::span<const Vector3> vertices,
                               int maxVerts, float minSplit) {
    const auto [boxA, boxB] = Halve(Box(parent.chunkBounds.center, parent.chunkBounds.extents));
    std::vector<DeformChunk> result(2);
    DeformChunk& a = result[0];
    DeformChunk& b = result[1];
    a.chunkBounds.center = boxA.center;
    a.chunkBounds.extents = boxA.extents;
    b.chunkBounds.center = boxB.center;
    b.chunkBounds.extents = boxB.extents;
    for (int index : parent.vertexIndexes) {
        const bool inA = index >= 0 && static_cast<size_t>(index) < vertices.size() &&
                         a.chunkBounds.Contains(vertices[index]);
        (inA ? a : b).vertexIndexes.push_back(index);
    }

    auto overFull = [&](const DeformChunk& c) {
        return SplitsChunk(c.chunkBounds.extents, static_cast<int>(c.vertexIndexes.size()),
                           maxVerts, minSplit);
    };
    const bool splitA = overFull(a);
    const bool splitB = overFull(b);
    std::vector<DeformChunk> leavesA, leavesB;
    if (splitA) leavesA = Split(a, vertices, maxVerts, minSplit);
    if (splitB) leavesB = Split(b, vertices, maxVerts, minSplit);
    if (splitB) result.erase(result.begin() + 1);
    if (splitA) result.erase(result.begin());
    for (auto* leaves : {&leavesA, &leavesB})
        for (DeformChunk& leaf : *leaves)
            result.push_back(std::move(leaf));
    std::erase_if(result, [](const DeformChunk& c) { return c.vertexIndexes.empty(); });
    return result;
}

// The part of a collision's relative velocity that drives into the body at a contact: along
// the contact's normal, nothing when they part there. What slides along the surface (a car
// landing at speed, a scrape along a wall) rubs and dents nothing: pushed along the slide,
// the vertices near the contact would be dragged out past the body's edge as spikes. A
// contact without a normal takes the whole velocity.
Vector3 ImpactAt(const engine::ContactPoint& contact, const Vector3& relativeVelocity) {
    const float length = glm::length(contact.normal);
    if (length < 1e-6f) return relativeVelocity;
    const Vector3 n = contact.normal / length;
    return n * std::max(0.0f, glm::dot(relativeVelocity, n));
}

}  // namespace

MeshDeformer::MeshDeformer() : deformChunks(EmptyList()) {}

MeshDeformer::~MeshDeformer() {
    // A big body's working copies are megabytes, whose freeing alone can cost a frame: they
    // are let go of off the main thread.
    constexpr size_t kBig = size_t{1} << 20;
    if (currentVertices.capacity() * sizeof(Vector3) + currentTriangles.capacity() * sizeof(int) <
        kBig)
        return;
    engine::BackgroundThreads::Release(std::make_tuple(
        std::move(currentVertices), std::move(currentTriangles), std::move(deformChunks)));
}

void MeshDeformer::Start() {
    thread->SetName(sceneObject().name + ": " + typeName() + ".collision bake");
    chunkThread->SetName(sceneObject().name + ": " + typeName() + ".partition");
    if (!meshToDeform) meshToDeform = GetComponent<engine::MeshFilter>();
    baseMesh = meshToDeform->sharedMesh;
    deformingMesh = meshToDeform->mesh();
    currentVertices = deformingMesh->vertices();
    currentTriangles = deformingMesh->triangles();
    submeshes = deformingMesh->subMeshes();
    deformingMesh->MarkDynamic();  // rewritten at every dent: shading is redone where it moved
    meshVersionWritten_ = deformingMesh->version();
    deformChunks = EmptyList();  // impacts find no chunk until the first partition is in
    BeginChunkSetUp();
    if (useCollisions && !meshColliderToUpdate)
        meshColliderToUpdate = GetComponent<engine::MeshCollider>();
}

void MeshDeformer::Update() {
    TakePublishedChunks();
    // The newest bake is done. Had it failed (its mesh gone from the registry, no main thread
    // coming by), the collider still takes the mesh and builds the shape itself: a dented car
    // must not keep colliding as it was.
    if (thread->TakeResult()) collisionMeshReady = true;
    if (*collisionMeshReady && meshColliderToUpdate) {
        meshColliderToUpdate->sharedMesh = deformingMesh;
        collisionMeshReady = false;
    }
    if (*deformationsRunning <= 0) {
        deformationsRunning = 0;
        if (!tempIgnoreObjects->empty()) tempIgnoreObjects->clear();
    }
}

void MeshDeformer::OnDestroyed() {
    // Called off now; when the component goes, whatever still runs is left to end on its own.
    chunkThread->CancelAll();
    thread->CancelAll();
}

void MeshDeformer::OnCollisionEnter(const engine::Collision& collision) {
    if (glm::length(collision.relativeVelocity) < minCollisionVelocity) return;
    engine::SceneObject* other = &collision.sceneObject();
    auto involves = [&](const engine::Ref<engine::SceneObject>& ref) {
        const engine::SceneObject* o = ref.get();
        if (!o) return false;  // an emptied entry matches nothing
        if (o == other) return true;
        for (const engine::ContactPoint& contact : collision.contacts) {
            const engine::Collider* c = contact.otherCollider.get();
            if (c && &c->sceneObject() == o) return true;
        }
        return false;
    };
    for (const auto& o : ignoreObjects)
        if (involves(o)) return;
    for (const auto& o : *tempIgnoreObjects)
        if (involves(o)) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        tempIgnoreObjects->emplace_back(other);
        DeformMesh(contact.point, ImpactAt(contact, collision.relativeVelocity),
                   static_cast<int>(tempIgnoreObjects->size()) - 1);
    }
}

void MeshDeformer::DeformMesh(const Vector3& _deformPoint, const Vector3& _relativeVelocity,
                              int _tempIgnoreIndex) {
    Vector3 v = _relativeVelocity;
    if (glm::dot(v, v) > maxCollisionVelocity * maxCollisionVelocity)
        v = v / glm::length(v) * maxCollisionVelocity;
    v = RemapVector3(v, 0, maxCollisionVelocity, 0, deformationMagnitudeScale);

    const engine::Transform& space = meshToDeform->transform();
    const Vector3 localVelocity = space.InverseTransformVector(v);
    const Vector3 localPoint = space.InverseTransformPoint(_deformPoint);
    const float r = glm::length(localVelocity) * 2.1f * 0.5f;

    // The chunks whose boxes overlap the cube of edge 2r around the point (touching counts).
    TakePublishedChunks();
    ChunkList chunks = deformChunks ? deformChunks : EmptyList();
    std::vector<int> selected;
    for (size_t i = 0; i < chunks->size(); ++i) {
        const Bounds& box = (*chunks)[i].chunkBounds;
        const Vector3 lo = box.min(), hi = box.max();
        bool overlaps = true;
        for (int k = 0; k < 3; ++k)
            overlaps = overlaps && lo[k] <= localPoint[k] + r && hi[k] >= localPoint[k] - r;
        if (overlaps) selected.push_back(static_cast<int>(i));
    }
    if (!useChunking && selected.empty() && !chunks->empty()) selected.push_back(0);

    StartRoutine(RunDeformationOverFrames(std::move(chunks), std::move(selected), localPoint,
                                          localVelocity, _tempIgnoreIndex));
}

engine::Routine MeshDeformer::RunDeformationOverFrames(ChunkList chunks,
                                                       std::vector<int> _inRangeChunkIndexes,
                                                       Vector3 _deformPoint,
                                                       Vector3 _relativeVelocity,
                                                       int _tempIgnoreIndex) {
    const RunningDeformation running(*this, _tempIgnoreIndex);
    engine::Engine& engine = engine::Engine::current();
    // A deterministic run gives a dent no time slice: it ends in the frame it starts.
    const bool sliced = !engine.deterministic();
    CoarseClock clock(engine);
    double newFrameTime = clock.Now() + kTimeSlice;
    bool changedMesh = false;
    const float reach = glm::length(_relativeVelocity);
    for (int chunkIndex : _inRangeChunkIndexes) {
        const DeformChunk& chunk = (*chunks)[chunkIndex];
        for (int vertindex : chunk.vertexIndexes) {
            if (sliced) {
                const double now = clock.Now();
                if (now >= newFrameTime) {
                    // The next slice ends counting from now; after the wait, on with this vertex.
                    newFrameTime = now + kTimeSlice;
                    co_await engine::NextFrame{};
                }
            }
            if (vertindex < 0 || static_cast<size_t>(vertindex) >= currentVertices.size()) continue;
            Vector3& x = currentVertices[vertindex];
            const float d = glm::length(_deformPoint - x);
            if (d < reach) {
                // Along the impact, the whole vector at the point, nothing at the reach.
                x = x + (_relativeVelocity - _relativeVelocity * d / reach);
                changedMesh = true;
            }
        }
    }
    if (changedMesh) UpdateMesh();
}

void MeshDeformer::UpdateMesh() {
    if (!deformingMesh) return;
    // The triangles and sub-meshes never change: while nothing else has changed the mesh
    // since this deformer wrote it, it holds them already and writing them again would only
    // compare them (their boxes follow the positions through RecalculateBounds).
    const bool asWritten = deformingMesh->version() == *meshVersionWritten_;
    deformingMesh->SetVertices(currentVertices);
    if (!asWritten) deformingMesh->SetIndices(currentTriangles, submeshes);
    deformingMesh->RecalculateNormals();
    deformingMesh->RecalculateBounds();
    deformingMesh->RecalculateTangents();
    meshVersionWritten_ = deformingMesh->version();
    BeginChunkSetUp();
    if (!meshColliderToUpdate) return;
    const uint64_t id = deformingMesh->id();
    const bool convex = meshColliderToUpdate->convex;
    if (Threaded()) {
        // The collider waits for the bake's end, whether or not it made a shape (without one
        // the collider makes its own); a bake called off is never handed over.
        thread->Start([bake = CollisionBake(id, convex, meshColliderToUpdate.get())](
                          const std::function<bool()>& cancelled) -> std::optional<bool> {
            bake.Run(cancelled);
            return true;
        });
    } else {
        UpdateCollisionMesh(id, convex);
    }
}

void MeshDeformer::UpdateCollisionMesh(uint64_t _meshID, bool _convex) {
    thread->CancelAll();  // an older bake on a worker is not handed over after this one
    CollisionBake(_meshID, _convex, meshColliderToUpdate.get()).Run();
    collisionMeshReady = true;
}

bool MeshDeformer::Threaded() const {
    const engine::Engine* engine = engine::Engine::currentOrNull();
    return useThreading && !(engine && engine->deterministic());
}

int MeshDeformer::ChunkLimit() const {
    // Below one, every chunk would be split as far as floats allow.
    return std::max(1, maxVertsPerChunk);
}

void MeshDeformer::BeginChunkSetUp() {
    const Bounds meshBounds = deformingMesh ? deformingMesh->bounds() : BoundsOf(currentVertices);
    if (!Threaded()) {
        ChunkSetUp(meshBounds);
        return;
    }
    // The worker partitions a copy of the positions taken now; dents go on meanwhile.
    chunkThread->Start([vertices = currentVertices, meshBounds,
                        baseBounds = baseMesh ? baseMesh->bounds() : Bounds(),
                        chunking = useChunking, limit = ChunkLimit()](
                           const std::function<bool()>& cancelled) -> std::optional<ChunkList> {
        ChunkPartition partition;
        auto chunks = partition.Run({vertices, meshBounds, baseBounds, chunking, limit}, cancelled);
        if (!chunks) return std::nullopt;
        return std::make_shared<const std::vector<DeformChunk>>(std::move(*chunks));
    });
}

void MeshDeformer::ChunkSetUp(const Bounds& _meshBounds) {
    chunkThread->CancelAll();  // a request still on a worker is older than this one
    ChunkPartition partition;
    auto chunks =
        partition.Run({currentVertices, _meshBounds, baseMesh ? baseMesh->bounds() : Bounds(),
                       useChunking, ChunkLimit()},
                      kNeverCancelled);
    deformChunks = std::make_shared<const std::vector<DeformChunk>>(std::move(*chunks));
}

void MeshDeformer::TakePublishedChunks() {
    if (auto chunks = chunkThread->TakeResult()) deformChunks = std::move(*chunks);
}

std::vector<DeformChunk> MeshDeformer::SplitChunk(const DeformChunk& _chunkToSplit) const {
    const Bounds meshBounds = deformingMesh ? deformingMesh->bounds() : BoundsOf(currentVertices);
    return Split(_chunkToSplit, currentVertices, ChunkLimit(),
                 ChunkPartition::MinSplitSize(meshBounds));
}

float MeshDeformer::RemapFloat(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) * (to2 - from2) / (to1 - from1) + from2;
}

Vector3 MeshDeformer::RemapVector3(const Vector3& value, float fromMagnitude1, float toMagnitude1,
                                   float fromMagnitude2, float toMagnitude2) {
    const float m = glm::length(value);
    const Vector3 n = m > 0.00001f ? value / m : Vector3(0, 0, 0);
    Vector3 result;
    for (int k = 0; k < 3; ++k) {
        const float a = n[k] * fromMagnitude1, b = n[k] * toMagnitude1;
        const float c = n[k] * fromMagnitude2, e = n[k] * toMagnitude2;
        float t = (value[k] - a) / (b - a);
        // An axis without direction (or a vector too short to have one) stays at the start.
        if (!std::isfinite(t)) t = 0;
        result[k] = c + t * (e - c);
    }
    return result;
}

engine::Color MeshDeformer::GetGizmoColour(GizmoType _colour) {
    switch (_colour) {
        case GizmoType::Bounds:
            return {1, 0.92156863f, 0.015686275f, 0.5f};
        case GizmoType::Chunk:
            return {0, 1, 1, 0.5f};
        default:
            return {1, 1, 1, 0.5f};
    }
}

std::vector<MeshDeformer::GizmoShape> MeshDeformer::GizmoOverlay() const {
    std::vector<GizmoShape> shapes;
    auto sphere = [&](const Vector3& at) {
        shapes.push_back({GizmoShape::Kind::Sphere, at, Vector3(0, 0, 0), 0.01f,
                          GetGizmoColour(GizmoType::Chunk)});
    };
    const std::vector<DeformChunk>& chunks = deformChunks ? *deformChunks : *EmptyList();
    if (specificChunk == -1) {
        for (const GizmoCube& cube : gizmoCubes)
            shapes.push_back({GizmoShape::Kind::Box, cube.m_pos, cube.m_size, 0,
                              GetGizmoColour(cube.m_gizType)});
    } else if (specificChunk >= 0 && static_cast<size_t>(specificChunk) < chunks.size()) {
        const DeformChunk& chunk = chunks[specificChunk];
        shapes.push_back({GizmoShape::Kind::Box, chunk.chunkBounds.center, chunk.chunkBounds.size(),
                          0, GetGizmoColour(GizmoType::Bounds)});
        for (int index : chunk.vertexIndexes)
            if (index >= 0 && static_cast<size_t>(index) < currentVertices.size())
                sphere(currentVertices[index]);
    }
    for (const Vector3& point : gizmoSpheres)
        sphere(point);
    return shapes;
}

}  // namespace MeshDeformer
