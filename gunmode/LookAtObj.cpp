#include "gunmode/LookAtObj.h"

#include "gunmode/Aiming.h"
#include "gunmode/WeaponEnemy.h"

void LookAtObj::Update() {
    Aiming::FaceHorizontally(transform(), WeaponEnemy::target->position());
}
