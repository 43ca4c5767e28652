#pragma once
// The zone of one Catapults catapult: entering shows the start button and selects this
// catapult; leaving hides the button and keeps the selection.
#include "levels/CatapultZone.h"

class StartCat : public CatapultZone {
public:
    engine::Ref<engine::SceneObject> butStart;  // the start button
    int nCatapults = 0;                         // this catapult's place in Catapults' arrays

protected:
    void Arm() override;
    void Disarm() override;
};
