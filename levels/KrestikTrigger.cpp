#include "levels/KrestikTrigger.h"

void KrestikTrigger::OnTriggerEnter(engine::Collider&) {
    Invoke("addForceOn", time);
}

void KrestikTrigger::addForceOn() {
    ForceObject->SetActive(true);
}
