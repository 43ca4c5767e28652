#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), sharedMesh(other.sharedMesh), convex(other.convex) {}

void MeshCollider::OnCreate() {
    if (sharedMesh) return;
    if (auto filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh)
        sharedMesh = filter->sharedMesh;
}

void MeshCollider::DescribeShape(ShapeKey& key) const {
    key.values[0] = convex ? 1.0f : 0.0f;
    key.mesh = sharedMesh.get();
    key.assignments = sharedMesh.assignments();
}

void MeshCollider::MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const {
    const std::shared_ptr<Mesh>& mesh = sharedMesh.value();
    if (!mesh) return;
    const bool hull = convex || movingBody;
    if (!convex && movingBody)
        Log(sceneObject().name + ": a mesh collider on a moving body collides as its convex hull");
    MeshBakery& bakery = MeshBakery::instance();
    std::shared_ptr<const BakedMesh> baked = bakery.Find(mesh->id(), mesh->version(), hull);
    if (!baked) {
        auto made = MeshBakery::Build(*MeshBakery::Copy(mesh), hull);
        baked = made;
        bakery.Store(std::move(made));
    }
    out.shape = baked->MakeShape(ToBt(scale));
    if (!out.shape) return;
    out.fromBake = baked->byBake;
    out.concave = !hull;
    out.baked = std::move(baked);
}

bool MeshCollider::shapeFromBake() const {
    CatchUp();
    return fromBake_;
}

void MeshCollider::ShapeMade(const ColliderShape& shape) {
    fromBake_ = shape.fromBake;
}

}  // namespace engine
