#include "gunmode/GunRotate.h"

#include "platform/input/Input.h"

void GunRotate::Update() {
    const float a = engine::Input::GetAxis("Mouse ScrollWheel");
    float x = transform().localEulerAngles().x;
    if (a > 0.1f && (x < maxRot || x > minRot - 10))
        x += step;
    else if (a < -0.1f && (x > minRot || x < maxRot + 10))
        x -= step;
    else
        return;
    rot.x = x;
    transform().SetLocalEulerAngles(rot);
}
