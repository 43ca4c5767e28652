#pragma once
// The Xtreme mode's sound button. The mode's scenes start silent until the player turns the
// sound on once; the choice (StaticVar::Sound) then holds for the rest of the run.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class SoundSeting : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    std::shared_ptr<engine::Sprite> off;
    std::shared_ptr<engine::Sprite> on;

    // What scripts read: "SoundSeting.Sound" (StaticVar::Sound).
    static void DescribeProbes(engine::ProbeList<SoundSeting>& probes);

    void Start() override;
    // The button: sound on when it was off, off when it was on.
    void OnOffSound();

private:
    void Apply();
};
