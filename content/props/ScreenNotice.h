#pragma once
// A short line over everything on a canvas of its own, for a few seconds or until closed:
// how the game tells the player of a problem they should know of (progress that cannot be
// saved, a download that failed). It watches its source every frame and shows each text the
// source gives once a run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace content {

class ScreenNotice : public engine::Behaviour {
public:
    // What to tell the player, when there is something.
    std::function<std::optional<std::string>()> source;
    engine::Ref<engine::SceneObject> panel;  // shown while the notice is up
    engine::Ref<engine::Text> label;         // the line
    float seconds = 8;                       // how long it stays up, in real time
    // Each text shows once a run; a source that gives each piece of news once (a download
    // that failed again) clears this to show every one.
    bool once = true;

    // A notice named `name` on its own canvas, its panel hidden until the source has news.
    static engine::Ref<ScreenNotice> Create(std::string name,
                                            std::function<std::optional<std::string>()> source);

    void Update() override;
    // Takes the notice down (its Close button).
    void Close();

    static std::vector<std::string> told;  // the texts shown in this run

private:
    double until_ = 0;  // the real time at which the notice goes
};

}  // namespace content
