#pragma once
// The physics of the current engine for game code: ray casts, gravity and the collision
// bake of meshes.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "platform/math/Vector.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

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

    // Prepares the collision shape of the mesh with this identity, as its convex hull or
    // as its triangles, so that a mesh collider given the mesh afterwards uses it as it is.
    // Safe from any thread. The mesh's data is read on the main thread: called elsewhere,
    // this waits for the main thread's next frame or physics step to take a copy (the main
    // thread itself never waits), then builds the shape on the calling thread. Returns
    // false when no mesh with that identity is in the scene, when `cancelled` answers true
    // or when the main thread does not come by within two seconds.
    static bool BakeMesh(uint64_t meshId, bool convex, const std::function<bool()>& cancelled = {});
};

}  // namespace engine
