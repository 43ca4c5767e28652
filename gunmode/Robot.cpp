#include "gunmode/Robot.h"

#include "gunmode/Level.h"
#include "gunmode/StaticVarGun.h"
#include "platform/core/Objects.h"
#include "platform/ui/Text.h"

bool Robot::damage(int nDamage) {
    if (dead) return false;
    hp -= nDamage;
    if (hp <= 0) DeadRobot();
    return true;
}

void Robot::DeadRobot() {
    --StaticVarGun::RobotsArena;
    Level& level = *StaticVarGun::lvl;
    ++level.deadRobot;
    level.UISetKill();
    level.newAddRobot();
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()), timeDestoroy);
    Invoke("onTextKillRobot", 0.2f);
    dead = true;
    anim->SetBool("dead", true);
    for (auto& script : scriptsOffDead)
        script->SetEnabled(false);
}

void Robot::onTextKillRobot() {
    StaticVarGun::textKillRobot->sceneObject().SetActive(true);
    Invoke("offTextKillRobot", 2);
}

void Robot::offTextKillRobot() {
    StaticVarGun::textKillRobot->sceneObject().SetActive(false);
}
