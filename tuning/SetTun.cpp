#include "tuning/SetTun.h"

#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/SelectNumber.h"

namespace {
constexpr size_t kStickerEntry = 4, kPlateEntry = 6, kLightKitEntry = 7;
}  // namespace

// The entry follows the garage position, which the garage maps to the car of the same
// number.
void SetTun::OnActivate() {
    const DataAsset& data = *DataAsset::instance;
    const int at = Showroom::i;
    tun.at(kStickerEntry)->SetActive(data.isSticker.at(at) || data.isFlag.at(at));
    // A downloaded car brings no plates to draw on.
    if (const size_t car = static_cast<size_t>(Showroom::CarOnShow()); car < data.cars.size())
        tun.at(kPlateEntry)
            ->SetActive(data.cars[car] && data.cars[car]->GetComponent<SelectNumber>());
    if (kits) tun.at(kLightKitEntry)->SetActive(kits->Carries(at));
}
