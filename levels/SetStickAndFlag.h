#pragma once
// On a level's car template: gives the car built from it the bonnet sticker and window
// flag stored for the chosen car, from the level's tables that the level set-up publishes.
#include "platform/core/Behaviour.h"
#include "platform/graphics/Renderer.h"

class SetStickAndFlag : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> MeshRendHood;   // empty: the car takes no sticker
    engine::Ref<engine::MeshRenderer> MeshRendGlass;  // empty: the car takes no flag
    int iStick = 0;  // the sticker's slot in the bonnet's materials
    int iFlag = 0;   // the flag's slot in the window's materials

    void Start() override;
};
