#pragma once
// What the garage, the tuning workshop and the level scenes share for the whole run: the
// chosen car, the catalogue, the money label and a few scene objects. Nothing resets these
// fields; each scene publishes the references it owns when it starts. Also the purchase
// rule that every shop of the game spends the player's money through.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

class DataAsset;  // the garage's car catalogue

class BAS_StaticVar {
public:
    static int selectCar;  // the chosen car's garage position (= its car index)
    static std::vector<std::shared_ptr<engine::Material>> Znaki;  // one per plate character
    static engine::Ref<engine::Transform> TunBody;                // the body of the car on show
    static engine::Ref<DataAsset> dataAsset;
    static engine::Ref<engine::Text> DriftPoints;
    static engine::Ref<engine::Text> DriftTextX;
    static engine::Ref<engine::SceneObject> DriftText;
    static engine::Ref<engine::Text> DriftPointsTotal;
    static std::vector<engine::Color> colorDrift;
    static engine::Ref<engine::Text> DriftMoney;
    static engine::Ref<engine::Text> textMoney;  // the garage's money label
    // The scene's other money labels (the tuning workshop's), which show what textMoney shows.
    static std::vector<engine::Ref<engine::Text>> otherMoneyLabels;
    static int nCatapults;

    // Spends price from the profile's money if it covers it (a price equal to the balance
    // leaves 0) and shows the rest on the money labels. A refused purchase changes nothing
    // but shakes the money labels (those that carry a MoneyShake), so the player sees why.
    // The caller records what was bought and saves, so money and item reach the file
    // together.
    static bool OrdeyBuy(int price);
    // Shows the profile's money on every published money label that is still there.
    static void ShowMoney();
};
