#pragma once
// What the level modes share for the whole run: the level to play, the mode, the panels of
// the running level and the per-car wheel table. Values stay until overwritten, also across
// scene loads.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

class StaticVar {
public:
    static engine::Ref<engine::SceneObject> butStart;  // the Xtreme launch button
    static engine::Ref<engine::SceneObject> PanelWin;
    static int car;
    static int lvl;  // the level to play
    static bool Sound;
    static std::vector<std::string> quality;  // graphics quality names, poor to ultra
    static std::vector<bool> moreWheels;      // per car index: the car has extra wheels
    static engine::Ref<engine::SceneObject> LosePanel;
    static engine::Ref<engine::SceneObject> WinPanel;
    static engine::Ref<engine::Text> ScoreRecord;
    static engine::Ref<engine::Text> ScoreText;
    static int mode;     // the level mode (the bus run reads it)
    static int iNumber;  // the plate of the car on show
    static bool lw;
};
