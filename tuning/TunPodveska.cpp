#include "tuning/TunPodveska.h"

#include <cmath>

#include "profile/BAS_StaticVar.h"
#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"

// The suspension works on the garage position, which the garage maps to the car of the same
// number.

namespace {

// Steps add up in floats: a height within a tenth of a millimetre of another is the same
// setting.
constexpr float kSlack = 1e-4f;

}  // namespace

bool TunPodveska::Moved() const {
    const float stored = SaveManager::instance->PosPodveska.at(Showroom::i);
    return std::abs(BAS_StaticVar::TunBody->localPosition().y - stored) > kSlack;
}

void TunPodveska::UoDownBody(bool up) {
    engine::Transform& body = *BAS_StaticVar::TunBody;
    const engine::Vector3 bounds = BAS_StaticVar::dataAsset->MaxMinPosPodveska.at(Showroom::i);
    engine::Vector3 p = body.localPosition();
    float height = p.y + (up ? cof : -cof);
    // A height within the slack of a bound is that bound, so the highest and lowest settings
    // can be reached and are met exactly.
    if (height <= bounds.x + kSlack && height >= bounds.y - kSlack) {
        for (float bound : {bounds.x, bounds.y})
            if (std::abs(height - bound) <= kSlack) height = bound;
        p.y = height;
        body.SetLocalPosition(p);
    }
    ButBuy->SetActive(Moved());
}

void TunPodveska::OnOffDiskTunMode(bool on) {
    if (on) camera2->transform().SetPositionAndRotation({5, 0.6f, 0}, engine::Euler(0, 270, 0));
    main->sceneObject().SetActive(!on);
    camera2->SetEnabled(on);
    main->SetEnabled(!on);
}

void TunPodveska::BuyResult() {
    if (!Moved()) return;  // the car stands at this height already
    const float height = BAS_StaticVar::TunBody->localPosition().y;
    if (!BuyAndSave(price, [&](SaveManager& p) { p.PosPodveska.at(Showroom::i) = height; })) return;
    ButBuy->SetActive(false);
    OnOffDiskTunMode(false);
    tunPodveskaPan->SetActive(false);
    TunPan->SetActive(true);
}

void TunPodveska::addMon() {
    SaveManager& profile = *SaveManager::instance;
    profile.money = 100000;
    profile.Save();
    BAS_StaticVar::ShowMoney();
}
