#pragma once
// A collider shaped by a mesh: its triangles, or with `convex` their convex hull. A body
// that is not kinematic always collides with the hull. A shape that Physics::BakeMesh has
// prepared for the mesh's current data is used as it is; otherwise the shape is made when
// the mesh is assigned. Until a mesh is set, the mesh of the object's MeshFilter is taken
// when the collider is first created.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/SharedMeshField.h"

namespace engine {

struct BakedMesh;

class MeshCollider : public Collider {
public:
    SharedMeshField sharedMesh;
    bool convex = false;

    MeshCollider() = default;
    MeshCollider(const MeshCollider& other);

    // Whether the shape in use was prepared by a bake rather than made on assignment.
    bool shapeFromBake() const;

    void OnCreate() override;

private:
    void DescribeShape(ShapeKey& key) const override;
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
    void ShapeMade(const ColliderShape& shape) override;

    bool fromBake_ = false;
};

}  // namespace engine
