#include "gunmode/PlayerCar.h"

#include <cmath>
#include <string>

#include "gunmode/StaticVarGun.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Text.h"

void PlayerCar::Start() {
    hpStock = hp;
    lenScriprts = static_cast<int>(offScripts.size());
}

void PlayerCar::SetDamage(float damage) {
    hp -= damage;
    const float percent = hp / hpStock * 100;
    engine::Text& label = *StaticVarGun::hpText;
    // Halves go to the even neighbour: 62.5 shows 62.
    label.text = std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
    if (percent < 21) label.color = engine::Color{1, 0, 0, 1};
    if (hp <= 0) Dead();
}

void PlayerCar::Dead() {
    if (StaticVarGun::lose) return;
    for (int k = 0; k < lenScriprts; ++k)
        offScripts.at(k)->SetEnabled(false);
    press->SetActive(true);
    StaticVarGun::lose = true;
    Invoke("Lose", 3);
}

void PlayerCar::Lose() {
    engine::AudioListener::SetVolume(0);
    StaticVarGun::PanelLose->SetActive(true);
}
