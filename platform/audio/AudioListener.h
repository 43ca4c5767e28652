#pragma once
// The ears of the scene (on the camera). Its volume and pause are global: the master
// volume of every sound, and a pause that holds every sound where it is.
#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1; not a number changes nothing
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
