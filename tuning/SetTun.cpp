#include "tuning/SetTun.h"

#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"
#include "tuning/FlashLightTuning.h"

namespace {
constexpr size_t kStickerEntry = 4, kLightKitEntry = 7;
}  // namespace

// The entry follows the garage position, which the garage maps to the car of the same
// number.
void SetTun::OnActivate() {
    const DataAsset& data = *DataAsset::instance;
    const int at = Showroom::i;
    tun.at(kStickerEntry)->SetActive(data.isSticker.at(at) || data.isFlag.at(at));
    if (kits) tun.at(kLightKitEntry)->SetActive(kits->Carries(at));
}
