#include "profile/BAS_StaticVar.h"

#include <cstdint>
#include <string>

#include "platform/core/SharedState.h"
#include "profile/MoneyShake.h"
#include "profile/SaveManager.h"

int BAS_StaticVar::selectCar;
std::vector<std::shared_ptr<engine::Material>> BAS_StaticVar::Znaki;
engine::Ref<engine::Transform> BAS_StaticVar::TunBody;
engine::Ref<DataAsset> BAS_StaticVar::dataAsset;
engine::Ref<engine::Text> BAS_StaticVar::DriftPoints;
engine::Ref<engine::Text> BAS_StaticVar::DriftTextX;
engine::Ref<engine::SceneObject> BAS_StaticVar::DriftText;
engine::Ref<engine::Text> BAS_StaticVar::DriftPointsTotal;
std::vector<engine::Color> BAS_StaticVar::colorDrift;
engine::Ref<engine::Text> BAS_StaticVar::DriftMoney;
engine::Ref<engine::Text> BAS_StaticVar::textMoney;
std::vector<engine::Ref<engine::Text>> BAS_StaticVar::otherMoneyLabels;
int BAS_StaticVar::nCatapults;

namespace {

// Every published money label, the garage's first; those gone with their scene are left out.
template <class Each>
void ForEachMoneyLabel(Each&& each) {
    if (engine::Text* label = BAS_StaticVar::textMoney.get()) each(*label);
    for (const auto& other : BAS_StaticVar::otherMoneyLabels)
        if (engine::Text* label = other.get()) each(*label);
}

const engine::SharedState shared([] {
    BAS_StaticVar::selectCar = 0;
    BAS_StaticVar::Znaki.clear();
    BAS_StaticVar::TunBody = nullptr;
    BAS_StaticVar::dataAsset = nullptr;
    BAS_StaticVar::DriftPoints = nullptr;
    BAS_StaticVar::DriftTextX = nullptr;
    BAS_StaticVar::DriftText = nullptr;
    BAS_StaticVar::DriftPointsTotal = nullptr;
    BAS_StaticVar::colorDrift.clear();
    BAS_StaticVar::DriftMoney = nullptr;
    BAS_StaticVar::textMoney = nullptr;
    BAS_StaticVar::otherMoneyLabels.clear();
    BAS_StaticVar::nCatapults = 0;
});
}  // namespace

bool BAS_StaticVar::OrdeyBuy(int price) {
    SaveManager& profile = *SaveManager::instance;
    // 32-bit arithmetic that wraps, as the game has always counted money.
    const int rest = static_cast<int>(static_cast<int64_t>(profile.money) - price);
    if (rest < 0) {
        ForEachMoneyLabel([](engine::Text& label) {
            if (auto shake = label.GetComponent<MoneyShake>()) shake->Shake();
        });
        return false;
    }
    profile.money = rest;
    // A label may be missing, or gone with a scene that has been unloaded.
    ShowMoney();
    return true;
}

void BAS_StaticVar::ShowMoney() {
    const std::string money = std::to_string(SaveManager::instance->money);
    ForEachMoneyLabel([&](engine::Text& label) { label.text = money; });
}
