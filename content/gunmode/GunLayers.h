#pragma once
// The layers of the gun mode's arenas, which the weapons' masks are made from: robots stand
// on their own layer; the player's car, the arena's walls and cover on the default one.
#include <cstdint>

namespace content {

struct GunLayers {
    static constexpr int kDefault = 0;
    static constexpr int kRobot = 8;
    // The player's gun hits robots, and walls and cover stop its shots.
    static constexpr uint32_t kPlayerShots = (1u << kRobot) | (1u << kDefault);
    // A robot's laser hits the player's car, walls and cover, never another robot.
    static constexpr uint32_t kRobotShots = 1u << kDefault;
};

}  // namespace content
