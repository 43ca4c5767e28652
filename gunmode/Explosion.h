#pragma once
// The blast every projectile of the gun mode leaves where it ends: a copy of its explosion
// effect at the projectile's place and turn, gone after two seconds.
#include "platform/core/SceneObject.h"

class Explosion {
public:
    static constexpr float kLife = 2;

    static void At(const engine::Ref<engine::SceneObject>& effect, const engine::Transform& at);
};
