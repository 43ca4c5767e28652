#include "tuning/SetStickFlagUI.h"

#include "garage/DataAsset.h"
#include "garage/SelectCar.h"

// The entries follow the garage position, which the garage maps to the car of the same
// number.
void SetStickFlagUI::OnActivate() {
    const DataAsset& data = *DataAsset::instance;
    stick->SetActive(data.isSticker.at(SelectCar::i));
    flag->SetActive(data.isFlag.at(SelectCar::i));
}
