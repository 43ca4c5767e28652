#include "tuning/SetStickFlagUI.h"

#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"

// The entries follow the garage position, which the garage maps to the car of the same
// number.
void SetStickFlagUI::OnActivate() {
    const DataAsset& data = *DataAsset::instance;
    stick->SetActive(data.isSticker.at(Showroom::i));
    flag->SetActive(data.isFlag.at(Showroom::i));
}
