#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "profile/BAS_StaticVar.h"
#include "profile/LoadDataStatic.h"
#include "profile/MoneyShake.h"
#include "profile/PlayerDataCodec.h"
#include "tests/profile/ProfileTestWorld.h"

using engine::Ref;

namespace {

struct PurchaseTest : ::testing::Test, ProfileTestWorld {
    Ref<SaveManager> profile;
    Ref<engine::Text> label;

    void SetUp() override {
        profile = CreateProfile();
        label = world.Create("Money")->AddComponent<engine::Text>();
        label->text = "old";
        BAS_StaticVar::textMoney = label;
    }

    // Reads the file, not the live profile, and needs one that decodes, since the record is used
    // unchecked.
    int SavedMoney() { return PlayerDataCodec::Decode(FileBytes(saveFile())).record->money; }
};

TEST_F(PurchaseTest, APriceTheMoneyCoversIsPaidAndShown) {
    struct Case {
        int money, price;
        bool bought;
        int rest;
        const char* label;
    };
    // A purchase goes through when the 32-bit rest is not negative. 1000 - INT_MIN wraps to
    // -2147482648 and is refused, while 1000 - (-500) gives 1500 and is accepted.
    const Case cases[] = {
        {1000, 1000, true, 0, "0"},        // the whole balance
        {1000, 1001, false, 1000, "old"},  // one short: nothing changes
        {1000, 0, true, 1000, "1000"},     // free: the label is refreshed
        {1000, 999, true, 1, "1"},
        {0, 1, false, 0, "old"},
        {1000, INT_MAX, false, 1000, "old"},
        {1000, INT_MIN, false, 1000, "old"},  // 32-bit: the rest wraps below zero
        {0, INT_MIN, false, 0, "old"},
        {INT_MAX, INT_MAX, true, 0, "0"},
        {INT_MAX, -1, false, INT_MAX, "old"},  // would wrap to the lowest balance
        {1000, -500, true, 1500, "1500"},      // a negative price pays the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " - " + std::to_string(c.price));
        profile->money = c.money;
        // An accepted row has overwritten the label, so it is set back for a refusal to be visible
        // as "old".
        label->text = "old";
        EXPECT_EQ(BAS_StaticVar::OrdeyBuy(c.price), c.bought);
        EXPECT_EQ(profile->money, c.rest);
        EXPECT_EQ(label->text, c.label);
    }
}

TEST_F(PurchaseTest, TheCallerSavesThePurchase) {
    profile->money = 1000;
    profile->Save();
    ASSERT_TRUE(BAS_StaticVar::OrdeyBuy(400));
    // The purchase has changed the profile in memory to 600, but the file still holds the 1000
    // saved before it.
    EXPECT_EQ(SavedMoney(), 1000);
    profile->Save();
    EXPECT_EQ(SavedMoney(), 600);
}

TEST_F(PurchaseTest, PaysWithoutAMoneyLabel) {
    profile->money = 1000;
    BAS_StaticVar::textMoney = nullptr;
    EXPECT_TRUE(BAS_StaticVar::OrdeyBuy(300));
    EXPECT_EQ(profile->money, 700);
    EXPECT_FALSE(BAS_StaticVar::OrdeyBuy(701));
    EXPECT_EQ(profile->money, 700);
}

TEST_F(PurchaseTest, TheGaragePublishesItsLabelAndALevelLeavesItBehind) {
    engine::SceneManager::Register(0, "Garage", [](engine::Scene&) {
        auto data = engine::CreateObject("Data");
        auto loader = data->AddComponent<LoadDataStatic>();
        loader->Znaki = {std::make_shared<engine::Material>("A"),
                         std::make_shared<engine::Material>("B")};
        loader->textMoney = engine::CreateObject("Money")->AddComponent<engine::Text>();
    });
    engine::SceneManager::Register(1, "Level", [](engine::Scene&) {});
    // Without this the garage load would destroy the fixture's profile and label, and the checks
    // below would have nothing to compare with.
    engine::KeepAcrossLoads(Ref<engine::SceneObject>(profile->sceneObject()));
    engine::KeepAcrossLoads(Ref<engine::SceneObject>(label->sceneObject()));

    world.engine().LoadSceneNow(0);
    ASSERT_TRUE(label);
    EXPECT_EQ(BAS_StaticVar::textMoney, label);  // published before the first frame
    world.Frame();
    // Loading the scene left the fixture's label in place; the garage's own label and its two
    // materials are published during the first frame.
    Ref<engine::Text> garageLabel = BAS_StaticVar::textMoney;
    ASSERT_TRUE(garageLabel);
    EXPECT_NE(garageLabel, label);
    ASSERT_EQ(BAS_StaticVar::Znaki.size(), 2u);
    EXPECT_EQ(BAS_StaticVar::Znaki[1]->name, "B");

    profile->money = 50;
    EXPECT_TRUE(BAS_StaticVar::OrdeyBuy(20));
    EXPECT_EQ(garageLabel->text, "30");

    engine::SceneManager::LoadScene(1);
    world.Frame();
    // The garage label was not kept across loads, so it is gone and its Ref tests false. Buying
    // must still work with it: 30 - 30 leaves 0, and a price of 1 is then refused.
    EXPECT_FALSE(garageLabel);
    EXPECT_TRUE(BAS_StaticVar::OrdeyBuy(30));
    EXPECT_EQ(profile->money, 0);
    EXPECT_FALSE(BAS_StaticVar::OrdeyBuy(1));
    EXPECT_EQ(profile->money, 0);
}

}  // namespace

// The workshop's label beside the garage's: both show every purchase, and a refused one
// shakes and reddens the labels that carry a MoneyShake for a moment, then puts them back.
TEST_F(PurchaseTest, EveryMoneyLabelShowsTheMoneyAndARefusalShakesThem) {
    auto rect = label->sceneObject().AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {-130, -20};
    label->color = engine::Color::white();
    auto shake = label->sceneObject().AddComponent<MoneyShake>();
    auto other = world.Create("Workshop money")->AddComponent<engine::Text>();
    BAS_StaticVar::otherMoneyLabels = {other};
    profile->money = 1000;

    ASSERT_TRUE(BAS_StaticVar::OrdeyBuy(400));
    EXPECT_EQ(label->text, "600");
    EXPECT_EQ(other->text, "600");
    EXPECT_FALSE(shake->shaking());

    EXPECT_FALSE(BAS_StaticVar::OrdeyBuy(601));
    EXPECT_EQ(other->text, "600");  // a label without a MoneyShake only keeps its text
    ASSERT_TRUE(shake->shaking());
    EXPECT_EQ(label->color, shake->flash);
    world.Advance(shake->duration / 16);  // a quarter swing: the label stands aside
    EXPECT_GT(std::abs(rect->anchoredPosition.x + 130), 1.0f);
    EXPECT_EQ(rect->anchoredPosition.y, -20);
    world.Advance(shake->duration);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-130, -20}));
    EXPECT_EQ(label->color, engine::Color::white());

    // Hidden while it shakes, it stands back in its place.
    EXPECT_FALSE(BAS_StaticVar::OrdeyBuy(601));
    world.Advance(shake->duration / 8);
    label->sceneObject().SetActive(false);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-130, -20}));
    EXPECT_EQ(label->color, engine::Color::white());
}
