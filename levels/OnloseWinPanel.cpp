#include "levels/OnloseWinPanel.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

void OnloseWinPanel::OnActivate() {
    engine::AudioListener::SetVolume(0);
    engine::Time::timeScale = 0;
}
