#pragma once
// A robot of a gun level: its health, and its death, which counts the kill, may bring the
// next wave or the win, shows the kill notice and removes the robot a while later.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Animator.h"

class Robot : public engine::Behaviour {
public:
    int hp = 100;
    float timeDestoroy = 3;                                      // seconds from death to removal
    std::vector<engine::Ref<engine::Component>> scriptsOffDead;  // disabled at death
    engine::Ref<engine::Animator> anim;                          // its "dead" flag is set at death
    bool dead = false;

    // What scripts read: "Robot.hp", "Robot.dead".
    static void DescribeProbes(engine::ProbeList<Robot>& probes) {
        probes.Field("hp", &Robot::hp);
        probes.Field("dead", &Robot::dead);
    }

    Robot() {
        Invokable("onTextKillRobot", &Robot::onTextKillRobot);
        Invokable("offTextKillRobot", &Robot::offTextKillRobot);
    }

    // A hit for nDamage: false (and nothing changes) when the robot is dead already; at 0
    // health or below it dies.
    bool damage(int nDamage);
    void DeadRobot();
    void onTextKillRobot();
    void offTextKillRobot();
};
