#include "tuning/FlashLightTuning.h"

#include "profile/SaveManager.h"
#include "showroom/Showroom.h"

void FlashLightTuning::Start() {
    ShowFittedKits();
}

bool FlashLightTuning::Carries(int position) const {
    return position >= 0 && static_cast<size_t>(position) < FlashLights.size() &&
           FlashLights[static_cast<size_t>(position)];
}

void FlashLightTuning::ShowFittedKits() {
    const std::vector<bool>& fitted = SaveManager::instance->FlashLights;
    // A car without a kit is skipped before its flag is read, so the list may run past the stored
    // flags as long as those entries are empty.
    for (size_t k = 0; k < FlashLights.size(); ++k)
        if (engine::SceneObject* kit = FlashLights[k].get()) kit->SetActive(fitted.at(k));
}

void FlashLightTuning::OnFlashLight() {
    Fit(true);
}

void FlashLightTuning::OffFlashLight() {
    Fit(false);
}

void FlashLightTuning::Fit(bool fitted) {
    SaveManager& profile = *SaveManager::instance;
    const size_t at = static_cast<size_t>(Showroom::i);
    // Both places are found before either changes: the kit shows what the file holds.
    engine::SceneObject& kit = *FlashLights.at(at);
    std::vector<bool>::reference flag = profile.FlashLights.at(at);
    kit.SetActive(fitted);
    flag = fitted;
    profile.Save();
    ShowButtons(fitted);
}

void FlashLightTuning::OnTunPanelFlashLight() {
    ShowButtons(SaveManager::instance->FlashLights.at(static_cast<size_t>(Showroom::i)));
}

void FlashLightTuning::ShowButtons(bool fitted) {
    butDel->SetActive(fitted);
    butAdd->SetActive(!fitted);
}

std::function<void()> FlashLightTuning::RefitCar(int car, CarPartMap& parts) {
    const size_t at = static_cast<size_t>(car);
    if (car < 0 || at >= FlashLights.size()) return [] {};
    const engine::Ref<engine::SceneObject> kit = parts.Object(FlashLights[at], "light kit", true);
    return [this, at, kit] {
        if (FlashLights[at]) FlashLights[at]->SetActive(false);  // the garage's own copy's
        FlashLights[at] = kit;
        if (kit) kit->SetActive(SaveManager::instance->FlashLights.at(at));
    };
}
