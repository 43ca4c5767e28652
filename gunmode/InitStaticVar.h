#pragma once
// Publishes the gun level scene's sounds, labels, panels and robot spawn points to the
// fight when the scene starts.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class InitStaticVar : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSourceExplosionRocket;
    engine::Ref<engine::AudioSource> audioLaser;
    std::shared_ptr<engine::AudioClip> audioClipExplosionRocket;
    engine::Ref<engine::Text> textDamage;
    engine::Ref<engine::Text> textKillRobot;
    engine::Ref<engine::Text> textCounterKill;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::SceneObject> win;                  // the win panel
    engine::Ref<engine::SceneObject> lose;                 // the lose panel
    std::vector<engine::Ref<engine::Transform>> posSpawn;  // the robot spawn points

    void Start() override;
};
