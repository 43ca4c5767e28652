#pragma once
// The zone of one CatapultsX catapult: entering shows the start button and selects this
// catapult; leaving hides the button and keeps the selection.
#include "levels/CatapultZone.h"

class OnOffButStartCat : public CatapultZone {
public:
    engine::Ref<engine::SceneObject> butStart;  // the start button
    int nCatapults = 0;                         // this catapult's place in CatapultsX's arrays

protected:
    void Arm() override;
    void Disarm() override;
};
