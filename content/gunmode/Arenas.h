#pragma once
// The gun mode's arenas, in rising difficulty: a yard, a factory, a desert and a night
// city. Each is a square of flat ground (its top at y = 0) walled all round, with cover to
// drive behind, and a Level whose waves bring more and harder robots: walkers only in the
// yard, lasers mixed in from the factory on, heavies from the desert on.
//
// The level scene gives an arena its robot templates, puts a transform at each of its
// spawn points for InitStaticVar to publish, starts the player's car where CarStart says,
// and lists the arena templates as StartGameGun's `levels` (StartGameGun creates the one
// chosen at the origin).
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Vector.h"

namespace content {

class Arenas {
public:
    static constexpr int kCount = 4;

    // Where the player's car starts in arena k (on the ground, y = 0) and the way it faces
    // (degrees about y; 0 faces +z): at one end, facing the middle. k outside 0..kCount-1
    // throws std::out_of_range, as do the functions below.
    static engine::Vector3 CarStart(int k);
    static float CarHeading(int k);
    // The robots' spawn points of arena k, world positions on the ground: at least six,
    // round the far part of the arena, none within 20 m of the car's start.
    static const std::vector<engine::Vector3>& SpawnPoints(int k);
    // The waves of arena k, as Level.lvl holds them: (wave, robot template index), the
    // index into the templates in Robots::Kind order. No wave has more robots than the
    // spawn points less one, so no two robots of a wave spawn at one place.
    static const std::vector<glm::ivec2>& Waves(int k);

    // A new template of arena k: its ground, walls, cover (static boxes with colliders on
    // the default layer) and lamps, and its Level with Waves(k) and `robots` (Robots::
    // Templates(), or any templates in Kind order) as its Robots.
    static engine::Ref<engine::SceneObject> Template(
        int k, std::vector<engine::Ref<engine::SceneObject>> robots);
};

}  // namespace content
