#include "levels/DriftCheck.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/core/SharedState.h"
#include "platform/storage/Prefs.h"
#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"

int DriftCheck::money;
int DriftCheck::totalPoints;

namespace {

const engine::SharedState shared([] {
    DriftCheck::money = 0;
    DriftCheck::totalPoints = 0;
});

// The level's money for a drift total: three quarters of it, rounded up.
int LevelMoney(int total) {
    return total - total / 4;
}

}  // namespace

void DriftCheck::Start() {
    totalPoints = 0;
}

void DriftCheck::FixedUpdate() {
    engine::Vector3 direction = rg->velocity();
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : engine::Vector3{0, 0, 0};
    const float d = glm::dot(direction, transform().forward());
    if (Drifting(d, car->speedPerHour()))
        DriftStep();
    else
        StraightStep();
}

void DriftCheck::DriftStep() {
    if (!BAS_StaticVar::DriftText->activeSelf()) BAS_StaticVar::DriftText->SetActive(true);
    if (points / delenie > 0) {
        ++plusX;
        delenie *= 2;
        BAS_StaticVar::DriftTextX->text = "x" + std::to_string(plusX + 1);
    }
    noDrift = 0;
    points += plusPoint + plusX;
    if (points > colorChangeStep) {
        colorChangeStep += 1000;
        BAS_StaticVar::DriftPoints->color =
            BAS_StaticVar::colorDrift.at(engine::Random::Range(0, 10));
    }
    BAS_StaticVar::DriftPoints->text = "+" + std::to_string(points);
}

void DriftCheck::StraightStep() {
    if (++noDrift == noDriftTime) EndDrift();
}

void DriftCheck::EndDrift() {
    colorChangeStep = 1000;
    delenie = 500;
    plusX = 0;
    BAS_StaticVar::DriftTextX->text = "";
    BAS_StaticVar::DriftPoints->color = engine::Color::white();

    if (engine::Prefs::GetInt(kRecordKey, 0) < points) engine::Prefs::SetInt(kRecordKey, points);

    // The player is paid what the level's money label grows by, so that the money the
    // level shows is the money the drifts paid.
    const int before = LevelMoney(totalPoints);
    totalPoints += points;
    money = LevelMoney(totalPoints);
    SaveManager& profile = *SaveManager::instance;
    profile.money += money - before;
    profile.Save();

    BAS_StaticVar::DriftPointsTotal->text = std::to_string(totalPoints);
    BAS_StaticVar::DriftMoney->text = std::to_string(money);
    points = 0;
    if (BAS_StaticVar::DriftText->activeSelf()) BAS_StaticVar::DriftText->SetActive(false);
}
