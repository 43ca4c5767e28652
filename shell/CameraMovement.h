#pragma once
// Pans a camera (or any object) over the ground with one finger, keeping it strictly inside
// a sphere around where its target stood before the first frame. A drag to the right moves
// it towards -x, a drag up towards -z; a step that would leave the sphere is not taken.
// With a window, the left mouse button is a finger, so a mouse drag pans too.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector.h"

class CameraMovement : public engine::Behaviour {
public:
    float _speed = 1;    // world units per pixel of finger travel per second of frame time
    float _radius = 10;  // the object stays strictly closer than this to the centre
    engine::Ref<engine::Transform> _target;  // the centre; the object's own when unset

    void Start() override;
    void Update() override;

private:
    engine::Touch _touch;
    engine::Vector3 _targetPos{0, 0, 0};
};
