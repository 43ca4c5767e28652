#pragma once
// Deformable bodies for the deformer tests: meshes, a body with its filter and deformer,
// hand-made collision reports, and a clock that runs while a dent works.
#include <memory>
#include <vector>

#include "deformer/MeshDeformer.h"
#include "platform/core/Engine.h"
#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"

namespace deformer_test {

using engine::Vector3;
using MeshDeformer::DeformChunk;
using Deformer = MeshDeformer::MeshDeformer;

// Moves on by `step` seconds every time it is read, so that a dent uses up its time slice
// after a known number of vertices; and by whatever Advance adds.
class TickingClock : public engine::Clock {
public:
    explicit TickingClock(double step) : step(step) {}
    double Now() override { return now_ += step; }
    void Advance(double seconds) { now_ += seconds; }

    double step;

private:
    double now_ = 0;
};

// A flat square of n x n vertices `spacing` apart, centred on the origin in the plane y = 0,
// its triangles facing up.
inline std::shared_ptr<engine::Mesh> GridMesh(int n, float spacing) {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> vertices;
    const float half = (n - 1) * spacing / 2;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            vertices.emplace_back(col * spacing - half, 0, row * spacing - half);
    std::vector<int> indices;
    for (int row = 0; row + 1 < n; ++row)
        for (int col = 0; col + 1 < n; ++col) {
            const int a = row * n + col, b = a + 1, c = a + n, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});  // clockwise seen from above
        }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(indices);
    return mesh;
}

// Loose points without triangles.
inline std::shared_ptr<engine::Mesh> PointMesh(std::vector<Vector3> points) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(points));
    mesh->RecalculateBounds();
    return mesh;
}

// A deformable body: a filter with the mesh and a deformer, threading off unless asked; with
// a mesh collider when asked. Its deformer starts on the next frame.
struct Body {
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<engine::Mesh> shared;
    engine::Ref<engine::MeshFilter> filter;
    engine::Ref<engine::MeshCollider> collider;
    engine::Ref<Deformer> deformer;

    Body(std::shared_ptr<engine::Mesh> mesh, bool withCollider, bool threading = false) {
        object = engine::CreateObject("Body");
        shared = std::move(mesh);
        filter = object->AddComponent<engine::MeshFilter>();
        filter->sharedMesh = shared;
        if (withCollider) collider = object->AddComponent<engine::MeshCollider>();
        deformer = object->AddComponent<Deformer>();
        deformer->useThreading = threading;
    }

    const std::vector<Vector3>& vertices() const { return deformer->currentVertices; }
};

// Something that can hit a body: an object with a box collider.
inline engine::Ref<engine::SceneObject> Hitter(const char* name, const Vector3& at = {0, 50, 0}) {
    auto o = engine::CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>();
    return o;
}

// The report of `other` coming at a body with `relativeVelocity`, touching at `points`.
inline engine::Collision Hit(const engine::Ref<engine::SceneObject>& other,
                             const Vector3& relativeVelocity, const std::vector<Vector3>& points) {
    engine::Collision c;
    c.relativeVelocity = relativeVelocity;
    c.collider = other->GetComponent<engine::Collider>();
    for (const Vector3& p : points) {
        engine::ContactPoint contact;
        contact.point = p;
        contact.otherCollider = c.collider;
        c.contacts.push_back(contact);
    }
    return c;
}

// The vertices that differ between two position lists.
inline int MovedCount(const std::vector<Vector3>& before, const std::vector<Vector3>& after) {
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
        moved += before[i] != after[i];
    return moved;
}

}  // namespace deformer_test
