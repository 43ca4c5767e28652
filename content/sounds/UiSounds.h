#pragma once
// The interface's sounds that no file provides, made by code: the click of a button. Mono,
// 44.1 kHz, never louder than full scale.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace content {

// A short, soft tick: a bright knock that dies away within a few hundredths of a second,
// starting and ending in silence.
std::shared_ptr<engine::AudioClip> MakeClickClip();

// The clips of the process: made on first use, shared by every canvas, scene and engine.
struct UiSounds {
    std::shared_ptr<engine::AudioClip> click;

    static const UiSounds& Shared();
};

}  // namespace content
