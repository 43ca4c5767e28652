#include "tuning/TunColor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/storage/Prefs.h"
#include "tests/tuning/TuningTestWorld.h"

using namespace tuning_test;

namespace {

constexpr int kBody = 0, kInterior = 1;
constexpr int kTwoPaints = 4;  // the car with a second body material
const Color kStoredPaint{0.1f, 0.2f, 0.3f, 1}, kStoredInterior{0.4f, 0.5f, 0.6f, 1};
constexpr float kStoredMetallic = 0.25f;

struct TunColorTest : ::testing::Test, TuningTestWorld {
    int played = 0;  // steps played so far: every step picks a new value

    TunColor& panel() { return *shop.paint; }
    const CarAssets& car(int k) { return assets[k]; }

    // The garage at `at`, its stored paint set, `money` to spend, and the paint panel
    // opened in `mode`.
    void Open(int at, int mode, int money = 5000) {
        // The stored values differ from each other, so a mix-up of body, interior and metallic
        // shows. They are saved here as well, so tests can compare the saved data even when no
        // purchase has saved anything since.
        OpenAt(at, [&](SaveManager& p) {
            p.money = money;
            p.ColorAutoR[at] = kStoredPaint.r, p.ColorAutoG[at] = kStoredPaint.g;
            p.ColorAutoB[at] = kStoredPaint.b;
            p.ColorSalonR[at] = kStoredInterior.r, p.ColorSalonG[at] = kStoredInterior.g;
            p.ColorSalonB[at] = kStoredInterior.b;
            p.MetalicaAuto[at] = kStoredMetallic;
            p.Save();
        });
        panel().OnColorPicker(mode);
    }
    // Runs steps such as "C M D": C picks a colour on the first picker, D on the second,
    // M moves the metallic slider; each step picks a value of its own.
    void Play(const std::string& steps) {
        std::istringstream in(steps);
        std::string step;
        while (in >> step) {
            // The counter goes up first, so the first step gives 0.05 * 2 = 0.10. Values run from
            // 0.05 to 0.85 and repeat after 17 steps, so neighbouring steps differ and 0.9 - v
            // stays above zero.
            const float v = 0.05f * float(++played % 17 + 1);
            if (step == "C") shop.picker->SetColor({v, 0.9f - v, 0.5f, 1});
            if (step == "D") shop.picker2->SetColor({0.5f, v, 0.9f - v, 1});
            if (step == "M") shop.metallic->SetValue(v);
        }
    }
    // The garage's back control of the paint panel.
    void Leave() {
        // Between them the two calls put the stored paint back and close the panel; neither stands
        // for leaving on its own.
        garage.selectCar->UpdateColor();
        panel().OnOffColorTunMode(false);
    }
};

TEST_F(TunColorTest, OneOpeningChargesEachKindOfChangeOnce) {
    struct Case {
        int mode;
        const char* steps;
        int price;
    };
    // Prices go by kind of change, not by number of changes: body colour 1000, metallic 300,
    // interior 600. The two pickers count as one kind, so "C D M D" costs 1000 + 300 = 1300 and
    // not 3300 + 300 or the like.
    const Case cases[] = {
        {kBody, "C", 1000},
        {kBody, "M", 300},
        {kBody, "C C C C C C C C C C M M M M M", 1300},
        {kBody, "M M C", 1300},
        {kBody, "D", 1000},
        {kBody, "C D M D", 1300},
        {kInterior, "C", 600},
        {kInterior, "C D C", 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode ? "interior " : "body ") + c.steps);
        Open(kTwoPaints, c.mode);
        Play(c.steps);
        EXPECT_EQ(shop.paintPrice->text, std::to_string(c.price));
        panel().BuyResult();
        EXPECT_EQ(profile().money, 5000 - c.price);
    }
}

TEST_F(TunColorTest, BuyingStoresThePaintOfItsModeAndNothingElse) {
    const Color picked{0.7f, 0.1f, 0.05f, 1};
    struct Case {
        const char* name;
        int mode;
        bool colour, metallic;  // what the player changes
        Color paint, interior;  // stored afterwards
        float gloss;
        int price;
    };
    // Each row names the full stored state afterwards, so a purchase that also wrote an unchanged
    // or foreign value would fail.
    const Case cases[] = {
        {"body colour", kBody, true, false, picked, kStoredInterior, kStoredMetallic, 1000},
        {"metallic", kBody, false, true, kStoredPaint, kStoredInterior, 0.7f, 300},
        {"both", kBody, true, true, picked, kStoredInterior, 0.7f, 1300},
        {"interior", kInterior, true, false, kStoredPaint, picked, kStoredMetallic, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, c.mode);
        if (c.colour) shop.picker->SetColor(picked);
        if (c.metallic) shop.metallic->SetValue(0.7f);
        panel().BuyResult();

        const SaveManager& p = profile();
        EXPECT_EQ(p.money, 5000 - c.price);
        EXPECT_EQ((Color{p.ColorAutoR[1], p.ColorAutoG[1], p.ColorAutoB[1], 1}), c.paint);
        EXPECT_EQ((Color{p.ColorSalonR[1], p.ColorSalonG[1], p.ColorSalonB[1], 1}), c.interior);
        EXPECT_FLOAT_EQ(p.MetalicaAuto[1], c.gloss);
        // Read after the purchase with no further save, so buying itself must have written it.
        const PlayerData_Storage saved = Saved();
        EXPECT_EQ(saved.money, p.money);
        EXPECT_EQ((*saved.ColorAutoR)[1], c.paint.r);
        EXPECT_EQ((*saved.ColorSalonG)[1], c.interior.g);
        EXPECT_FLOAT_EQ((*saved.MetalicaAuto)[1], c.gloss);

        // A purchase also closes the panel and hands the view back to the garage's main camera.
        EXPECT_FALSE(shop.paintPanel->activeSelf());
        EXPECT_FALSE(shop.paintBuy->activeSelf());
        EXPECT_TRUE(garage.tunPan->activeSelf());
        EXPECT_FALSE(shop.interiorCamera->enabled());
        EXPECT_TRUE(garage.mainCamera->sceneObject().activeSelf());
    }
}

TEST_F(TunColorTest, TooLittleMoneyChangesNothing) {
    for (int mode : {kBody, kInterior}) {
        SCOPED_TRACE(mode);
        // For the body, 1000 + 300 - 1 = 1299 would still pay for the colour alone. The change is
        // refused as a whole, not bought in part.
        const int money = mode == kBody ? 1299 : 599;  // one short of the change
        Open(1, mode, money);
        const Color picked{0.9f, 0.8f, 0.7f, 1};
        shop.picker->SetColor(picked);
        if (mode == kBody) shop.metallic->SetValue(0.9f);
        panel().BuyResult();

        const SaveManager& p = profile();
        EXPECT_EQ(p.money, money);
        EXPECT_EQ(p.ColorAutoR[1], kStoredPaint.r);
        EXPECT_EQ(p.ColorSalonR[1], kStoredInterior.r);
        EXPECT_EQ(p.MetalicaAuto[1], kStoredMetallic);
        // The saved amount and paint still date from the setup.
        EXPECT_EQ(Saved().money, money);
        EXPECT_EQ((*Saved().ColorAutoR)[1], kStoredPaint.r);
        // The preview and the panel stay for the player to change further or leave.
        EXPECT_EQ((mode == kBody ? car(1).paint : car(1).interior)->color(), picked);
        EXPECT_TRUE(shop.paintPanel->activeSelf());
        EXPECT_TRUE(shop.paintBuy->activeSelf());
    }
}

TEST_F(TunColorTest, LeavingWithoutBuyingShowsTheStoredPaintAgain) {
    Open(kTwoPaints, kBody);
    Play("C M");
    // Going straight to the other mode leaves the body preview unbought, so leaving has to restore
    // both body and interior.
    panel().OnColorPicker(kInterior);
    Play("C");
    Leave();
    const CarAssets& a = car(kTwoPaints);
    EXPECT_EQ(a.paint->color(), kStoredPaint);
    EXPECT_FLOAT_EQ(a.paint->GetFloat("_Glossiness"), kStoredMetallic);
    EXPECT_EQ(a.interior->color(), kStoredInterior);
    EXPECT_FALSE(shop.interiorCamera->enabled());
    EXPECT_TRUE(garage.mainCamera->sceneObject().activeSelf());

    // The slider no longer reaches the panel once it is left.
    shop.metallic->SetValue(0.95f);
    EXPECT_FLOAT_EQ(a.paint->GetFloat("_Glossiness"), kStoredMetallic);
    EXPECT_EQ(profile().money, 5000);
}

TEST_F(TunColorTest, TheBodyModeStartsAtTheStoredMetallicAndPaintsEveryBodyMaterial) {
    for (int at : {1, kTwoPaints}) {
        SCOPED_TRACE(at);
        // The second picker is offered just where there is a second body material for it to paint.
        const bool second = at == kTwoPaints;
        Open(at, kBody);
        // Opening moves the slider to the stored value. That move must not count as a change,
        // hence the hidden buy button and empty price below.
        EXPECT_FLOAT_EQ(shop.metallic->value(), kStoredMetallic);
        EXPECT_TRUE(shop.metallic->sceneObject().activeSelf());
        EXPECT_EQ(shop.picker2->sceneObject().activeSelf(), second);
        EXPECT_FALSE(shop.paintBuy->activeSelf());
        EXPECT_EQ(shop.paintPrice->text, "");

        shop.metallic->SetValue(0.6f);
        // One slider drives the gloss of both body materials, while each picker colours its own.
        EXPECT_FLOAT_EQ(car(at).paint->GetFloat("_Glossiness"), 0.6f);
        if (second) {
            EXPECT_FLOAT_EQ(secondPaint[at]->GetFloat("_Glossiness"), 0.6f);
        }
        // The slider's value is also shown as a grey of that brightness.
        EXPECT_EQ(shop.metallicImage->color, (Color{0.6f, 0.6f, 0.6f, 1}));
        EXPECT_EQ(shop.paintPrice->text, "300");

        if (second) {
            shop.picker2->SetColor(Color::green());
            EXPECT_EQ(secondPaint[at]->color(), Color::green());
            EXPECT_EQ(car(at).paint->color(), kStoredPaint);
        }
    }
}

TEST_F(TunColorTest, OpeningTheBodyModeAgainIsNoChange) {
    Open(1, kBody);
    Play("M");
    panel().OnColorPicker(kBody);  // the slider goes back to the stored value
    // 0.1 is what the first step of Play gives. The slider is back at 0.25, but the material keeps
    // the preview.
    EXPECT_FLOAT_EQ(car(1).paint->GetFloat("_Glossiness"), 0.1f);  // the preview stays
    // The earlier move was dropped by opening again, so there is nothing to buy: no charge, and
    // 0.25 stays stored.
    panel().BuyResult();
    EXPECT_EQ(profile().money, 5000);
    EXPECT_FLOAT_EQ(profile().MetalicaAuto[1], kStoredMetallic);
}

TEST_F(TunColorTest, TheInteriorModeLooksAtTheInteriorFromAbove) {
    Open(3, kInterior);
    const Transform& camera = shop.interiorCamera->transform();
    // The camera is placed at the interior itself and pitched by 30 degrees.
    ExpectNear(camera.position(), garage.cars[3].interior->transform().position());
    EXPECT_NEAR(engine::Angle(camera.rotation(), engine::Euler(30, 0, 0)), 0, 0.05f);
    EXPECT_TRUE(shop.interiorCamera->enabled());
    EXPECT_FALSE(shop.metallic->sceneObject().activeSelf());
    EXPECT_FALSE(garage.mainCamera->sceneObject().activeSelf());

    shop.picker2->SetColor(Color::blue());  // both pickers paint the interior
    EXPECT_EQ(car(3).interior->color(), Color::blue());
    EXPECT_EQ(car(3).paint->color(), kStoredPaint);
}

TEST_F(TunColorTest, BuyShowsOnlyWhileThePaintDiffersFromTheStoredOne) {
    Open(1, kBody);
    shop.picker->SetColor(Color::red());
    panel().BuyResult();
    panel().OnColorPicker(kBody);
    EXPECT_FALSE(shop.paintBuy->activeSelf());  // the bought paint is what the car has
    shop.picker->SetColor(Color::green());
    EXPECT_TRUE(shop.paintBuy->activeSelf());
    shop.picker->SetColor(Color::red());  // back to the stored paint
    EXPECT_FALSE(shop.paintBuy->activeSelf());
    const int money = profile().money;
    panel().BuyResult();
    EXPECT_EQ(profile().money, money);
    shop.picker->SetColor(Color::green());
    Leave();
    panel().OnColorPicker(kBody);
    EXPECT_FALSE(shop.paintBuy->activeSelf());
}

TEST_F(TunColorTest, ThePriceShownIsWhatBuyingCostsAfterAnEarlierVisit) {
    Open(1, kBody);
    Play("C");  // the buy button shows, priced for a body colour
    Leave();
    panel().OnColorPicker(kInterior);
    // The unbought body colour of the first visit must be forgotten: the price is 600, not 1000 +
    // 600, and 5000 - 600 leaves 4400.
    Play("C");
    EXPECT_EQ(shop.paintPrice->text, "600");
    panel().BuyResult();
    EXPECT_EQ(profile().money, 4400);
}

TEST_F(TunColorTest, APurchaseThatCannotStoreItsPaintTakesNoMoney) {
    constexpr int kNoInterior = 9;
    Open(kNoInterior, kInterior);
    EXPECT_THROW(shop.picker->SetColor(Color::red()), engine::MissingReference);
    panel().BuyResult();
    EXPECT_EQ(profile().money, 5000);
    EXPECT_EQ(Saved().money, 5000);
}

}  // namespace

// Each opening sets its pickers to the colours the car wears (the interior has one picker), so
// that a colour previewed and left without buying is a change again at the next opening.
TEST_F(TunColorTest, EveryOpeningStartsItsPickersAtTheColoursTheCarWears) {
    struct Case {
        int mode;
        Color worn;
        bool secondPicker;
    };
    const Case cases[] = {{kBody, kStoredPaint, true}, {kInterior, kStoredInterior, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Open(kTwoPaints, c.mode);
        const auto& painted = c.mode == kBody ? car(kTwoPaints).paint : car(kTwoPaints).interior;
        EXPECT_EQ(shop.picker->color(), c.worn);
        EXPECT_EQ(shop.picker2->sceneObject().activeSelf(), c.secondPicker);
        if (c.secondPicker) {
            EXPECT_EQ(shop.picker2->color(), secondPaint[kTwoPaints]->color());
        }
        EXPECT_FALSE(shop.paintBuy->activeSelf());  // setting them is no change

        shop.picker->SetColor(Color::red());
        Leave();
        shop.paintBuy->SetActive(false);
        panel().OnColorPicker(c.mode);
        EXPECT_EQ(shop.picker->color(), c.worn);
        shop.picker->SetColor(Color::red());
        EXPECT_EQ(painted->color(), Color::red());
        EXPECT_TRUE(shop.paintBuy->activeSelf());
        Leave();
    }
}

namespace {

// The save file has no place for a second body colour: a bought one is kept in the
// preference store, worn with the stored look (after a restart too) and put back when a
// preview is left without buying. A stored value that is no colour reads as none.
TEST_F(TunColorTest, ABoughtSecondColourIsKeptAndWornWithTheStoredLook) {
    const MaterialPtr& second = secondPaint[kTwoPaints];
    const Color factory = second->color();
    Open(kTwoPaints, kBody);
    shop.picker2->SetColor(Color::green());
    EXPECT_EQ(shop.paintPrice->text, std::to_string(kBodyPrice));
    panel().BuyResult();
    EXPECT_EQ(profile().money, 5000 - kBodyPrice);

    world.Restart();
    RegisterScenes();
    second->SetColor(factory);  // the new run's paint knows nothing of the purchase
    OpenAt(kTwoPaints);
    EXPECT_EQ(secondPaint[kTwoPaints]->color(), Color::green());
    panel().OnColorPicker(kBody);
    shop.picker2->SetColor(Color::blue());
    EXPECT_EQ(second->color(), Color::blue());
    Leave();
    EXPECT_EQ(second->color(), Color::green());

    for (const char* stored : {"", "0 1", "0 1 0 1", "0 nan 0", "0 2 0", "green"}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetString("SecondColor4", stored);
        second->SetColor(factory);
        garage.selectCar->UpdateColor();
        EXPECT_EQ(second->color(), factory);
    }
}

}  // namespace
