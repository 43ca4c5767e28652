#pragma once
// The controller of a gun level: it spawns the level's robots wave by wave at the spawn
// points away from the player's car, keeps the kill counter, and pays the win 3 s after the
// last robot dies (unless the car was destroyed first), showing the win panel.
//
// A wave list it cannot play to the end is cut where the fault lies (a wave number that
// skips or goes back, a robot template that is not there) and one line names it in the
// log; with fewer than two spawn points the robots spawn at the one there is (or at the
// level's own place when there is none).
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Behaviour.h"

class Level : public engine::Behaviour {
public:
    // One entry per robot, in spawn order: x its wave number, y its template in Robots.
    std::vector<glm::ivec2> lvl;
    std::vector<engine::Ref<engine::SceneObject>> Robots;
    int lenRobot = 0;  // robots in the level
    int iLvl = -1;     // the current wave
    int l = 0;         // the next entry of lvl to spawn
    int iPos = 1;      // the next spawn slot of the wave
    int len = 0;       // spawn positions
    int deadRobot = 0;
    bool addRob = false;  // a wave is being spawned
    // The money a win pays, by gun level.
    std::vector<int> reward = Rewards();
    // What a win pays by default, by gun level (the arena chooser shows it).
    static const std::vector<int>& Rewards();
    std::vector<float> distanceSpawn;  // of each spawn position from the car, at a wave

    // What scripts read: "Level.deadRobot" (the kill counter), "Level.lenRobot",
    // "Level.RobotsArena" (robots alive), "Level.wave".
    static void DescribeProbes(engine::ProbeList<Level>& probes);

    Level() { Invokable("win", &Level::win); }

    void Start() override;
    // After each death: the win when every robot is dead, else the next wave once no robot
    // of this one is left.
    void newAddRobot();
    void UISetKill();
    // Pays the win into the profile, saves it and shows the win panel (unless the car was
    // destroyed since the last kill).
    void win();

private:
    // How many entries of lvl, from the first, can be played; logs the first fault.
    int PlayableEntries() const;
    engine::Vector3 SpawnPlace(int slot) const;
};
