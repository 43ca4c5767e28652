#include "tuning/TunSticker.h"

#include "profile/BAS_StaticVar.h"
#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"

namespace {

// The highest number taken from Stick: 7 gives Stick[7], while 8 gives the car's body paint.
constexpr int kLastSticker = 7;
constexpr int kLastFlag = 14;

}  // namespace

void TunSticker::OnStick() {
    iCar = Showroom::CarOnShow();
    const DataAsset& flags = *DataAsset::instance;
    const DataAsset& data = *BAS_StaticVar::dataAsset;
    if (flags.isSticker.at(iCar)) matsHood = data.HoodMeshRend.at(iCar)->sharedMaterials;
    if (flags.isFlag.at(iCar)) matsGlass = data.GlassMeshRend.at(iCar)->sharedMaterials;
}

void TunSticker::UseMode(int opening) {
    sum = 0;
    // A new opening has chosen nothing yet: a number chosen in an earlier opening, maybe
    // from the other list, is never stored by this one.
    use = kNothingChosen;
    if (opening == 1) {
        ScrolViewStick->SetActive(false);
        ScrolViewFlag->SetActive(true);
    } else if (opening == 0) {
        ScrolViewStick->SetActive(true);
        ScrolViewFlag->SetActive(false);
    }
    tunStickPan->SetActive(true);
    mode = opening;
}

void TunSticker::changeStick(int i) {
    const DataAsset& data = *BAS_StaticVar::dataAsset;
    // The material is looked up first: a number outside the lists changes nothing.
    std::shared_ptr<engine::Material> material;
    if (mode == 1)
        material = i <= kLastFlag ? Stcikers.at(i) : data.ColorClassMat.at(iCar);
    else if (mode == 0)
        material = i <= kLastSticker ? Stick.at(i) : data.ColorAutoMat.at(iCar);
    sum = 0;
    use = i;
    if (mode == 1) {
        sum = price2;
        matsGlass.at(data.numberMatStickGlass.at(iCar)) = material;
        data.GlassMeshRend.at(iCar)->sharedMaterials = matsGlass;
    } else if (mode == 0) {
        sum = price1;
        matsHood.at(data.numberMatStickHood.at(iCar)) = material;
        data.HoodMeshRend.at(iCar)->sharedMaterials = matsHood;
    }
    ButBuy->SetActive(Changed());
}

bool TunSticker::Changed() const {
    const SaveManager& profile = *SaveManager::instance;
    if (use == kNothingChosen) return false;
    if (mode == 1) return use != profile.StickerAutoGlass.at(iCar);
    if (mode == 0) return use != profile.StickerAutoHood.at(iCar);
    return false;
}

void TunSticker::BuyResult() {
    if (!Changed()) return;  // the car wears this one already
    if (!BuyAndSave(sum, [&](SaveManager& p) {
            if (use == kNothingChosen) return;
            if (mode == 1) p.StickerAutoGlass.at(iCar) = use;
            if (mode == 0) p.StickerAutoHood.at(iCar) = use;
        }))
        return;
    tunStickPan->SetActive(false);
    TunPan->SetActive(true);
}
