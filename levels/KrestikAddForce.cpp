#include "levels/KrestikAddForce.h"

void KrestikAddForce::Start() {
    rg->SetVelocity(sceneObject().transform().up() * speed);
}
