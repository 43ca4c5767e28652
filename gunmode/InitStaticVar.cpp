#include "gunmode/InitStaticVar.h"

#include "gunmode/StaticVarGun.h"

void InitStaticVar::Start() {
    StaticVarGun::audioSourceExplosionRocket = audioSourceExplosionRocket;
    StaticVarGun::audioClipExplosionRocket = audioClipExplosionRocket;
    StaticVarGun::textDamage = textDamage;
    StaticVarGun::textKillRobot = textKillRobot;
    StaticVarGun::PanelWin = win;
    StaticVarGun::PanelLose = lose;
    StaticVarGun::textCounterKill = textCounterKill;
    StaticVarGun::audioLaserSound = audioLaser;
    StaticVarGun::hpText = hpText;
    // Where the spawn points stand now; the waves reorder this copy, not the scene.
    std::vector<engine::Vector3> spawn;
    for (const auto& point : posSpawn)
        spawn.push_back(point->position());
    StaticVarGun::posSpawn = std::move(spawn);
}
