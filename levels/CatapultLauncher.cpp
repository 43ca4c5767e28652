#include "levels/CatapultLauncher.h"

namespace {
constexpr float kMotorDelay = 1;  // seconds from the press to the arm's throw
constexpr float kMotorTime = 3;   // seconds the motor drives the arm
}  // namespace

CatapultLauncher::CatapultLauncher() {
    Invokable("StartMotorDelay", &CatapultLauncher::StartMotorDelay);
    Invokable("offMotor", &CatapultLauncher::offMotor);
}

void CatapultLauncher::StartMotor() {
    const auto catapult = Selected();
    if (!catapult) return;
    Invoke("StartMotorDelay", kMotorDelay);
    catapult->Trigger->SetActive(false);
    StartButton()->SetActive(false);
}

void CatapultLauncher::StartMotorDelay() {
    const auto catapult = Selected();
    if (!catapult) return;
    catapult->hj->useMotor = true;
    Invoke("offMotor", kMotorTime);
}

void CatapultLauncher::offMotor() {
    const auto catapult = Selected();
    if (!catapult) return;
    catapult->hj->useMotor = false;
    catapult->Trigger->SetActive(true);
}
