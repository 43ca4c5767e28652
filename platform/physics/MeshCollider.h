#pragma once
// A collider shaped by a mesh: its triangles, or with `convex` their convex hull. A body
// that is not kinematic always collides with the hull. A shape that a bake
// (Physics::BakeMesh) has prepared for the mesh's current data is used as it is; otherwise
// the shape is made when the mesh is assigned. Every assignment of sharedMesh counts, the
// same mesh again too: it is how the collider is told to take the mesh's current data (a
// mesh that changes later is not followed until it is assigned again). Until a mesh is
// set, the mesh of the object's MeshFilter is taken when the collider is first created.
// While active it holds its mesh in the engine's mesh registry, where a bake finds it.
#include <cstdint>
#include <memory>

#include "platform/graphics/Mesh.h"
#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    Setting<std::shared_ptr<Mesh>> sharedMesh;
    Setting<bool> convex = false;

    // Whether the shape in use was prepared by a bake rather than made on assignment.
    bool shapeFromBake() const;
    // Whether it collides as the convex hull of its mesh: when convex, or when part of a
    // body that is not kinematic. A bake for it makes that shape.
    bool collidesAsHull() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void BindShapeSettings(SettingListener* listener) override;
    void SettingAssigned() override { HoldMesh(); }
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
    void ShapeMade(const ColliderShape& shape) override;
    // Holds the mesh it has now in the registry, instead of the one it held.
    void HoldMesh();

    struct RunState {
        bool fromBake = false;
        bool toldHull = false;  // the log has said it collides as its hull
        uint64_t held = 0;      // identity of the mesh it holds in the registry
    };
    Fresh<RunState> run_;
};

}  // namespace engine
