#pragma once
// What the components of a running gun level share: the scene references the level scene
// publishes when it starts (labels, panels, sounds, spawn points, the player's car), the
// arena being played and the level's counters and flags. Values stay until overwritten,
// also across scene loads; every gun level scene publishes its own references again.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/ui/Text.h"

class Level;      // the running level's controller (its waves and its reward)
class PlayerCar;  // the health of the player's car

class StaticVarGun {
public:
    static engine::Ref<engine::AudioSource> audioSourceExplosionRocket;
    static std::shared_ptr<engine::AudioClip> audioClipExplosionRocket;
    static engine::Ref<engine::Text> textDamage;     // the damage counter shown after hits
    static engine::Ref<engine::Text> textKillRobot;  // the notice shown when a robot dies
    static engine::Ref<Level> lvl;                   // the level in progress
    static int RobotsArena;                          // robots alive on the field
    static int selectLvl;                            // the arena to play and to reward
    static engine::Ref<PlayerCar> PlayerScript;
    static engine::Ref<engine::AudioSource> audioLaserSound;
    static std::vector<engine::Vector3> posSpawn;  // where robots appear
    static engine::Ref<engine::Transform> player;  // the player's car
    static engine::Ref<engine::SceneObject> PanelWin;
    static engine::Ref<engine::SceneObject> PanelLose;
    static engine::Ref<engine::Text> textCounterKill;  // robots killed / robots in the level
    static engine::Ref<engine::Text> hpText;           // the car's health in per cent
    static bool lose;
    static bool win;
};
