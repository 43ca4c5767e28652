#include "shell/CameraMovement.h"

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

void CameraMovement::Start() {
    if (!_target) _target = &transform();
    _targetPos = _target->position();
}

void CameraMovement::Update() {
    if (engine::Input::touchCount() != 1) return;
    _touch = engine::Input::GetTouch(0);
    if (_touch.phase != engine::TouchPhase::Moved) return;
    const engine::Vector3 p = transform().position();
    const float t = engine::Time::deltaTime;
    const engine::Vector3 candidate{p.x - _speed * _touch.deltaPosition.x * t, p.y,
                                    p.z - _speed * _touch.deltaPosition.y * t};
    if (glm::distance(candidate, _targetPos) < _radius) transform().SetPosition(candidate);
}
