#pragma once
// The bus run's level chooser: four pages of six level buttons (levels 1 to 24), each face in
// the open colour up to the profile's highest opened level and the closed colour past it or
// past the levels that exist, and the record run. A chosen level starts in the level host; a
// closed one does nothing but the log line of its index.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UILevelSelect : public engine::Behaviour {
public:
    static constexpr int kPerPage = 6;
    static constexpr int kLastPage = 18;  // the level index the last page starts at

    std::vector<engine::Ref<engine::Text>> butText;  // each button's number
    std::vector<engine::Ref<engine::Image>> But;     // each button's face
    engine::Color open = engine::Color::white();
    engine::Color close = engine::Color::white();
    int TotalLvl = 36;  // kept for the scene; the pages stop at kLastPage
    // Levels that exist, from the first: a button past them shows closed and starts nothing,
    // however far the profile has opened.
    int builtLvl = kLastPage + kPerPage;
    int i = 0;          // level index of the page's first button
    int lvls = 0;       // the highest opened level index
    int levelHost = 1;  // build index of the level host
    int mainMenuScene = 0;

    // What scripts read: "UILevelSelect.i", "UILevelSelect.lvls".
    static void DescribeProbes(engine::ProbeList<UILevelSelect>& probes) {
        probes.Field("i", &UILevelSelect::i);
        probes.Field("lvls", &UILevelSelect::lvls);
    }

    void Start() override;
    // The next page when `next`, else the previous one.
    void next(bool next);
    // Button lvl (0 to 5) of the page, or -1 for the record run.
    void selectLvl(int lvl);
    // Back to the garage.
    void back();

private:
    bool Open(int level) const;
    void ShowPage();
    void Play(int mode);
};
