#include "shell/PlayOneSoundUI.h"

void PlayOneSoundUI::StartClip(int i) {
    audioSource->PlayOneShot(clip.at(static_cast<size_t>(i)));
}
