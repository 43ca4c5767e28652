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
    static int nCatapults;

    // Spends price from the profile's money if it covers it (a price equal to the balance
    // leaves 0) and shows the rest on the money label. A refused purchase changes nothing.
    // The caller records what was bought and saves, so money and item reach the file
    // together.
    static bool OrdeyBuy(int price);
};
