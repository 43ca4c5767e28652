#pragma once
// The tuning menu's back action: returns to the car panel or to the main garage panel,
// whichever the control that opened the menu chose.
//
// Scene wiring: the controls that open the tuning menu call OnMode (0: from the main
// panel, anything else: from the car panel); the menu's back control calls BackModeTun.
#include "platform/core/Behaviour.h"

class OnOffTuning : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> PanAuto;  // the car panel
    engine::Ref<engine::SceneObject> PanMain;  // the main garage panel

    void OnMode(int mode);
    void BackModeTun();

private:
    int mode = 0;
};
