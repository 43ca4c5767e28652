#pragma once
// The interface's short sounds (a button's click): each press plays its clip once, over
// whatever is still sounding.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

class PlayOneSoundUI : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> clip;

    // Plays clip i; throws std::out_of_range for a clip the scene did not give.
    void StartClip(int i);
};
