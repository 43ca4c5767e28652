/*
 * Gives the shared static fields their storage, registers a function that empties them, and holds
 * the step that takes a price from the profile's money. OrdeyBuy changes the balance in memory and
 * the label, but does not save; BuyAndSave calls it first, then records the purchase and saves.
 */
#include "profile/BAS_StaticVar.h"

#include <cstdint>
#include <string>

#include "platform/core/SharedState.h"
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
int BAS_StaticVar::nCatapults;

namespace {
// Puts each field defined above back to zero, empty or null. A new static field needs its line
// here too.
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
    BAS_StaticVar::nCatapults = 0;
});
}  // namespace

bool BAS_StaticVar::OrdeyBuy(int price) {
    // SaveManager::instance must already be set, as it is used without a check.
    SaveManager& profile = *SaveManager::instance;
    // 32-bit arithmetic that wraps, as the game has always counted money.
    const int rest = static_cast<int>(static_cast<int64_t>(profile.money) - price);
    // With 500 in the profile, a price of 200 leaves 300 and 500 leaves 0, both granted; 501 gives
    // -1 and is refused before anything is written.
    if (rest < 0) return false;
    profile.money = rest;
    // The label may be missing, or gone with a scene that has been unloaded.
    if (engine::Text* label = textMoney.get()) label->text = std::to_string(rest);
    return true;
}
