/*
 * Gives a collider its shape from a mesh, as triangles or as a hull. MakeShape asks the bakery for
 * a shape of the mesh's current version and builds and stores one when there is none; ShapeMade
 * then records where it came from. HoldMesh keeps the registry's hold in step with sharedMesh, and
 * run_->held remembers which mesh to release.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/MeshBakery.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void MeshCollider::OnCreate() {
    if (sharedMesh) return;
    if (auto filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh)
        sharedMesh = filter->sharedMesh;
}

void MeshCollider::OnActivate() {
    Collider::OnActivate();
    HoldMesh();
}

void MeshCollider::OnDeactivate() {
    Collider::OnDeactivate();
    GraphicsService* g = Engine::current().FindService<GraphicsService>();
    if (g && run_->held) g->meshes().Release(run_->held);
    // Back to 0, or HoldMesh would take the same mesh as still held on the next activation and
    // skip it.
    run_->held = 0;
}

void MeshCollider::BindShapeSettings(SettingListener* listener) {
    sharedMesh.Bind(listener);
    convex.Bind(listener);
}

void MeshCollider::HoldMesh() {
    // An engine without graphics has no mesh registry: bakes find no mesh there.
    GraphicsService* g = Engine::current().FindService<GraphicsService>();
    // An id of 0 stands for no mesh, so clearing sharedMesh also releases the old one.
    const uint64_t id = sharedMesh ? sharedMesh->id() : 0;
    if (!g || id == run_->held) return;
    if (run_->held) g->meshes().Release(run_->held);
    g->meshes().Hold(sharedMesh);
    run_->held = id;
}

bool MeshCollider::collidesAsHull() const {
    if (convex) return true;
    const Ref<Rigidbody> body = attachedRigidbody();
    return body && !body->isKinematic;
}

void MeshCollider::MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const {
    const std::shared_ptr<Mesh>& mesh = sharedMesh;
    if (!mesh) return;
    const bool hull = convex || movingBody;
    MeshBakery& bakery = PhysicsWorld::Current().bakery();
    std::shared_ptr<const BakedMesh> baked = bakery.Find(mesh->id(), mesh->version(), hull);
    if (!baked) {
        auto made = BakedMesh::Build(std::move(*MeshData::Of(mesh)), hull);
        baked = made;
        // Stored under mesh, version and hull choice, so another collider with the same three
        // finds it instead of building again.
        bakery.Store(std::move(made));
    }
    out.shape = baked->MakeShape(ToBt(scale));
    if (!out.shape) return;
    if (hull) {
        // A hull volume of 2 at scale (2, 3, -1) becomes 12: the sign is dropped for the volume
        // but kept for the centroid, which a mirrored scale moves across.
        out.volume = baked->hullVolume * std::abs(scale.x * scale.y * scale.z);
        out.centroid = baked->hullCentroid * ToBt(scale);
    } else {
        // Triangles need not close round a solid: they count as their box.
        btVector3 lo, hi;
        out.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // A box from (0, 0, 0) to (2, 4, 1) counts as volume 8 with its centroid at (1, 2, 0.5).
        out.volume = size.x() * size.y() * size.z();
        out.centroid = (lo + hi) * 0.5f;
    }
    out.fromBake = baked->byBake;
    out.concave = !hull;
    out.baked = std::move(baked);
}

bool MeshCollider::shapeFromBake() const {
    CatchUp();
    return run_->fromBake;
}

void MeshCollider::ShapeMade(const ColliderShape& shape) {
    run_->fromBake = shape.fromBake;
    // Told once, and just when the hull was forced by the body rather than asked for with convex.
    if (shape.shape && !shape.concave && !convex && !run_->toldHull) {
        Log(sceneObject().name + ": a mesh collider on a moving body collides as its convex hull");
        run_->toldHull = true;
    }
}

}  // namespace engine
