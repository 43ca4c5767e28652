#include "gunmode/OnOffGunUI.h"

#include "profile/SaveManager.h"

void OnOffGunUI::OnActivate() {
    const SaveManager& profile = *SaveManager::instance;
    for (int k = 0; k < lenG; ++k)
        guns.at(k)->SetActive(false);
    guns.at(profile.Gun.at(i))->SetActive(true);

    // A car without rockets keeps its pods as they are.
    const int kind = profile.RocketsTypeAuto.at(i);
    if (kind == 0) return;
    for (int k = 0; k < lenR; ++k) {
        rocketsR.at(k)->SetActive(false);
        rocketsL.at(k)->SetActive(false);
    }
    rocketsR.at(kind - 1)->SetActive(true);
    rocketsL.at(kind - 1)->SetActive(true);
}
