#include "gunmode/MoveObject.h"

#include "gunmode/Aiming.h"
#include "gunmode/WeaponEnemy.h"

void MoveObject::FixedUpdate() {
    const engine::Vector3 car = WeaponEnemy::target->position();
    Aiming::FaceHorizontally(transform(), car);
    if (glm::distance(transform().position(), car) > minDistance) {
        if (anim->GetBool("idle")) anim->SetBool("idle", false);
        rg->SetVelocity(transform().forward() * speed);
    } else {
        // It stands where it is: no step carries it on into the car.
        const engine::Vector3 v = rg->velocity();
        if (v.x != 0 || v.z != 0) rg->SetVelocity({0, v.y, 0});
        if (!anim->GetBool("idle")) anim->SetBool("idle", true);
    }
}
