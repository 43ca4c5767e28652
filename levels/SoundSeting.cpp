#include "levels/SoundSeting.h"

#include "platform/audio/AudioListener.h"
#include "profile/StaticVar.h"

void SoundSeting::DescribeProbes(engine::ProbeList<SoundSeting>& probes) {
    probes.Field("Sound", [](const SoundSeting&) { return StaticVar::Sound; });
}

void SoundSeting::Start() {
    engine::AudioListener::SetPause(false);
    Apply();
}

void SoundSeting::OnOffSound() {
    StaticVar::Sound = !StaticVar::Sound;
    Apply();
}

void SoundSeting::Apply() {
    engine::AudioListener::SetVolume(StaticVar::Sound ? 1.0f : 0.0f);
    icon->sprite = StaticVar::Sound ? on : off;
}
