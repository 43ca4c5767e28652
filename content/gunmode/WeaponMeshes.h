#pragma once
// The shapes of the gun mode's weapons, made once per process (AssetCache) and shared by
// every engine. Every shape points along +z (a gun's muzzle, a rocket's nose) and is sized in
// metres for a car's roof.
#include <memory>

#include "platform/graphics/Mesh.h"
#include "platform/math/Vector.h"

namespace content {

class WeaponMeshes {
public:
    static constexpr int kGunCount = 6;
    static constexpr int kRocketCount = 6;

    // Gun `gun` (0..5): sub-mesh 0 the gun metal, 1 its coloured parts. It stands on its
    // origin (the mount, y = 0) with its barrels forward; its muzzle is at GunMuzzle(gun).
    static const std::shared_ptr<engine::Mesh>& Gun(int gun);
    static engine::Vector3 GunMuzzle(int gun);

    // Rocket kind `kind` (0..5), its middle at the origin: sub-mesh 0 the body, 1 the nose,
    // 2 the band and fins, which the pods of that kind share.
    static const std::shared_ptr<engine::Mesh>& Rocket(int kind);
    static constexpr float kRocketLength = 0.7f;

    // The rocket pod every car carries on each side: a tube pack along z about its middle,
    // standing on y = 0; sub-mesh 0 the body, 1 the noses showing at its front, 2 its bands
    // and fins (the three materials of a kind's pod colours).
    static const std::shared_ptr<engine::Mesh>& Pod();
    static constexpr float kPodHalfWidth = 0.13f, kPodHeight = 0.22f, kPodLength = 0.9f;
};

}  // namespace content
