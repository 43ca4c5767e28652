#pragma once
// The desktop test shooter on a camera: flies with the keys, looks with the mouse and fires
// bullets at deformable bodies to dent them at will.
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class Playershoot : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> bulletTemplate;  // carries a Bullet
    int shotPower = 2;                                // 1..10; bullets fly at twice this
    engine::Ref<engine::Text> shotPowerText;
    float mouseSensitivity = 100;
    float clampAngle = 80;  // degrees the view may pitch up or down
    float rotY = 0;         // yaw, degrees
    float rotX = 0;         // pitch, degrees
    float movespeed = 2;    // units a second

    void Start() override;
    void Update() override;

private:
    void ShowShotPower();
};
