#pragma once
// Publishes the garage scene's car catalogue, plate-character materials and money label
// for the tuning panels and the purchase rule, and shows the money on it, before the
// garage's first frame. The gun garage publishes its money label through it too.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Text.h"

class DataAsset;

class LoadDataStatic : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> Znaki;
    engine::Ref<DataAsset> dt;
    engine::Ref<engine::Text> textMoney;
    std::vector<engine::Ref<engine::Text>> otherMoneyLabels;  // the workshop's, beside it

    void Start() override;
};
