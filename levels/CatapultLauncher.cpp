#include "levels/CatapultLauncher.h"

namespace {
constexpr float kMotorDelay = 1;  // seconds from the press to the arm's throw
constexpr float kMotorTime = 3;   // seconds the motor drives the arm
}  // namespace

CatapultLauncher::CatapultLauncher() {
    Invokable("StartMotorDelay", &CatapultLauncher::StartMotorDelay);
    Invokable("offMotor", &CatapultLauncher::offMotor);
}

std::optional<CatapultLauncher::Catapult> CatapultLauncher::Element(
    const std::vector<engine::Ref<engine::HingeJoint>>& hj,
    const std::vector<engine::Ref<engine::SceneObject>>& Trigger, int n) {
    if (n < 0 || n >= static_cast<int>(hj.size()) || n >= static_cast<int>(Trigger.size()))
        return std::nullopt;
    return Catapult{hj[n], Trigger[n]};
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
