#pragma once
// The robots of the gun mode's arenas, as templates for a level's `Robots`: each a root
// tagged "Robot" on GunLayers::kRobot standing on its origin (its feet at y = 0) and facing
// +z, with its box collider, a Rigidbody that walks level (no gravity, height and turn
// frozen: MoveObject turns it), the Animator with "idle" and "dead", Robot, MoveObject,
// RobotGait (walking, aiming, falling apart) and its weapon. At death Robot disables the
// walk, the head's turning, the weapon and the collider.
//
//   Walker: 100 hp, walks at 3 m/s to 14 m, a projectile every 2.5 s for 6.
//   Laser:   80 hp, walks at 3.5 m/s to 20 m, a laser shot every 0.6 s for 2 (it may miss).
//   Heavy:  350 hp, walks at 1.6 m/s to 12 m, a big projectile every 3.5 s for 15, twice
//           the size of a walker.
#include <vector>

#include "platform/core/SceneObject.h"

namespace content {

class Robots {
public:
    enum Kind { kWalker = 0, kLaser = 1, kHeavy = 2 };
    static constexpr int kKinds = 3;

    // A new template of `kind` (made while a scene is built, it goes with that scene). Its
    // projectiles explode with `blast` (a Blast template; null: a large one is made for it),
    // their own template made with it.
    static engine::Ref<engine::SceneObject> Template(Kind kind,
                                                     engine::Ref<engine::SceneObject> blast = {});
    // One template of every kind, in Kind order (what an arena's Level takes as Robots),
    // sharing one large blast.
    static std::vector<engine::Ref<engine::SceneObject>> Templates();
};

}  // namespace content
