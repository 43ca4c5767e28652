#include "gunmode/SelectGun.h"

#include "gunmode/Browse.h"
#include "gunmode/SelectCarGun.h"
#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"

void SelectGun::Start() {
    lenR = static_cast<int>(Rockets.size());
    lenG = static_cast<int>(Guns.size());
}

void SelectGun::OnGunSelectMode(int mode_) {
    Guns.at(iG)->SetActive(false);
    Rockets.at(iR)->SetActive(false);
    mode = mode_;
    iG = 0;
    iR = 0;
    Guns.at(0)->SetActive(true);
    Rockets.at(0)->SetActive(true);
    cam2->SetActive(true);
    cam1->SetActive(false);
    // The page opens showing its first weapon's stats, name and price, so Buy and Select
    // always act on the weapon the player sees.
    if (RocketPage()) {
        state->SetActive(true);
        rocket->SetActive(true);
        ShowRocket();
    } else {
        stateG->SetActive(true);
        gun->SetActive(true);
        ShowGun();
    }
}

void SelectGun::next(bool next) {
    if (RocketPage()) {
        Rockets.at(iR)->SetActive(false);
        iR = Browse(iR, next, lenR);
        ShowRocket();
    } else {
        Guns.at(iG)->SetActive(false);
        iG = Browse(iG, next, lenG);
        ShowGun();
    }
}

void SelectGun::ShowGun() {
    damageG->SetFillAmount(DamageG.at(iG));
    speedG->SetFillAmount(SpeedG.at(iG));
    nameG->text = NameG.at(iG);
    ShowOwnership(SaveManager::instance->OpenGun.at(iG), priceG.at(iG));
    Guns.at(iG)->SetActive(true);
}

void SelectGun::ShowRocket() {
    damage->SetFillAmount(Damage.at(iR));
    speed->SetFillAmount(Speed.at(iR));
    aim->SetFillAmount(Aim.at(iR));
    name->text = Name.at(iR);
    ShowOwnership(SaveManager::instance->OpenRocket.at(iR), priceR.at(iR));
    Rockets.at(iR)->SetActive(true);
}

void SelectGun::ShowOwnership(bool owned, int price) {
    if (!owned) priceText->text = std::to_string(price);
    Buy->SetActive(!owned);
    Select->SetActive(owned);
}

void SelectGun::BuyResult() {
    SaveManager& profile = *SaveManager::instance;
    const int price = RocketPage() ? priceR.at(iR) : priceG.at(iG);
    std::vector<bool>::reference owned =
        RocketPage() ? profile.OpenRocket.at(iR) : profile.OpenGun.at(iG);
    // A weapon already owned is not sold again.
    if (owned) return;
    if (!BuyAndSave(price, [&](SaveManager&) { owned = true; })) return;
    Buy->SetActive(false);
    Select->SetActive(true);
}

void SelectGun::Back() {
    cam1->SetActive(true);
    cam2->SetActive(false);
    state->SetActive(false);
    stateG->SetActive(false);
    rocket->SetActive(false);
    gun->SetActive(false);
}

void SelectGun::SelectBut() {
    Back();
    SaveManager& profile = *SaveManager::instance;
    if (RocketPage())
        profile.RocketsTypeAuto.at(SelectCarGun::i) = iR + 1;
    else
        profile.Gun.at(SelectCarGun::i) = iG;
    profile.Save();
}
