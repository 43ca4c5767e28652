#include "gunmode/MoveObject.h"

#include "gunmode/Aiming.h"
#include "gunmode/WeaponEnemy.h"

void MoveObject::FixedUpdate() {
    const engine::Vector3 car = WeaponEnemy::target->position();
    Aiming::FaceHorizontally(transform(), car);
    if (glm::distance(transform().position(), car) > minDistance) {
        if (anim->GetBool("idle")) anim->SetBool("idle", false);
        rg->SetVelocity(transform().forward() * speed);
    } else if (!anim->GetBool("idle")) {
        anim->SetBool("idle", true);
    }
}
