#pragma once
// The physics of the current engine for game code: ray casts, gravity and the collision
// bake of meshes.
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/math/Vector.h"
#include "platform/physics/MeshBake.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class MeshCollider;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // Every layer but the ignore layer: what a ray hits when no mask is given.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    // Any distance this large (the largest float included) means "as far as the world goes".
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether rays hit trigger colliders.
    static bool queriesHitTriggers;

    // The nearest collider on the layers of `layerMask` that the ray from `origin` along
    // `direction` meets within `maxDistance`, seeing the scene as it is now. A collider the
    // ray starts inside is not hit; mesh triangles are hit from their front only.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = kInfinity,
                                             uint32_t layerMask = kDefaultRaycastLayers);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // A bake of the collision shape of the mesh with this identity, as its convex hull or
    // as its triangles, so that a mesh collider given the mesh afterwards uses it as it is.
    // Made on the main thread; run it (MeshBake::Run) there or on any other thread.
    [[nodiscard]] static MeshBake BakeMesh(uint64_t meshId, bool convex);
    // The bake of the shape `collider` will use: its hull when it is convex or part of a
    // body that is not kinematic, else its triangles.
    [[nodiscard]] static MeshBake BakeMesh(uint64_t meshId, const MeshCollider& collider);
};

}  // namespace engine
