#include "gunmode/StaticVarGun.h"

#include "platform/core/SharedState.h"

engine::Ref<engine::AudioSource> StaticVarGun::audioSourceExplosionRocket;
std::shared_ptr<engine::AudioClip> StaticVarGun::audioClipExplosionRocket;
engine::Ref<engine::Text> StaticVarGun::textDamage;
engine::Ref<engine::Text> StaticVarGun::textKillRobot;
engine::Ref<Level> StaticVarGun::lvl;
int StaticVarGun::RobotsArena;
int StaticVarGun::selectLvl;
engine::Ref<PlayerCar> StaticVarGun::PlayerScript;
engine::Ref<engine::AudioSource> StaticVarGun::audioLaserSound;
std::vector<engine::Vector3> StaticVarGun::posSpawn;
engine::Ref<engine::Transform> StaticVarGun::player;
engine::Ref<engine::SceneObject> StaticVarGun::PanelWin;
engine::Ref<engine::SceneObject> StaticVarGun::PanelLose;
engine::Ref<engine::Text> StaticVarGun::textCounterKill;
engine::Ref<engine::Text> StaticVarGun::hpText;
bool StaticVarGun::lose;
bool StaticVarGun::win;

namespace {
const engine::SharedState shared([] {
    StaticVarGun::audioSourceExplosionRocket = nullptr;
    StaticVarGun::audioClipExplosionRocket = nullptr;
    StaticVarGun::textDamage = nullptr;
    StaticVarGun::textKillRobot = nullptr;
    StaticVarGun::lvl = nullptr;
    StaticVarGun::RobotsArena = 0;
    StaticVarGun::selectLvl = 0;
    StaticVarGun::PlayerScript = nullptr;
    StaticVarGun::audioLaserSound = nullptr;
    StaticVarGun::posSpawn.clear();
    StaticVarGun::player = nullptr;
    StaticVarGun::PanelWin = nullptr;
    StaticVarGun::PanelLose = nullptr;
    StaticVarGun::textCounterKill = nullptr;
    StaticVarGun::hpText = nullptr;
    StaticVarGun::lose = false;
    StaticVarGun::win = false;
});
}  // namespace
