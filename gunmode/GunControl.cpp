#include "gunmode/GunControl.h"

#include "gunmode/Gun.h"
#include "gunmode/GunRocket.h"
#include "gunmode/StaticVarGun.h"
#include "platform/core/SharedState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

float GunControl::damageInfoTextTime;
int GunControl::damagePoint;

namespace {

const engine::SharedState shared([] {
    GunControl::damageInfoTextTime = 0;
    GunControl::damagePoint = 0;
});

}  // namespace

void GunControl::Start() {
    if (rockets) gunRocket->sceneObject().SetActive(true);
}

void GunControl::Update() {
    damageInfoTextTime -= engine::Time::deltaTime;
    engine::SceneObject& counter = StaticVarGun::textDamage->sceneObject();
    if (damageInfoTextTime <= 0 && counter.activeSelf()) {
        damagePoint = 0;
        counter.SetActive(false);
    }
    if (engine::Input::GetMouseButtonDown(0)) FireGun();
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) FireRocketE();
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) FireRocketQ();
}

void GunControl::FireGun() {
    if (isActiveAndEnabled()) gun->Shoot();
}

void GunControl::FireRocketE() {
    if (isActiveAndEnabled() && rockets) gunRocket->ShootE();
}

void GunControl::FireRocketQ() {
    if (isActiveAndEnabled() && rockets) gunRocket->ShootQ();
}
