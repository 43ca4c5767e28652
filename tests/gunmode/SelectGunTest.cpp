#include "gunmode/SelectGun.h"

#include "tests/gunmode/GunGarageWorld.h"

using namespace gun_test;

namespace {

constexpr int kGunPage = 0, kRocketPage = 1;

struct SelectGunTest : GunGarageWorld {
    void SetUp() override { Open(); }
    // What the open page shows: the index on show, its name and whether Buy or Select.
    void ExpectShown(int page, int index, bool owned) {
        SelectGun& w = *weapons;
        if (page == kGunPage) {
            EXPECT_EQ(w.iG, index);
            EXPECT_EQ(Active(w.Guns), index);
            EXPECT_EQ(w.nameG->text, "Gun " + std::to_string(index));
            EXPECT_FLOAT_EQ(w.speedG->fillAmount(), 0.1f * (index + 1));
            EXPECT_FLOAT_EQ(w.damageG->fillAmount(), 0.2f * (index + 1));
            if (!owned) {
                EXPECT_EQ(w.priceText->text, std::to_string(100 * (index + 1)));
            }
        } else {
            EXPECT_EQ(w.iR, index);
            EXPECT_EQ(Active(w.Rockets), index);
            EXPECT_EQ(w.name->text, "Rocket " + std::to_string(index));
            EXPECT_FLOAT_EQ(w.speed->fillAmount(), 0.3f * (index + 1));
            EXPECT_FLOAT_EQ(w.damage->fillAmount(), 0.25f * (index + 1));
            EXPECT_FLOAT_EQ(w.aim->fillAmount(), 0.05f * (index + 1));
            if (!owned) {
                EXPECT_EQ(w.priceText->text, std::to_string(500 * (index + 1)));
            }
        }
        EXPECT_EQ(w.Buy->activeSelf(), !owned);
        EXPECT_EQ(w.Select->activeSelf(), owned);
    }
};

TEST_F(SelectGunTest, EachPageOpensOnItsFirstWeaponInTheWeaponView) {
    profile->OpenGun[2] = true;
    for (int page : {kGunPage, kRocketPage}) {
        SCOPED_TRACE(page);
        weapons->OnGunSelectMode(page);
        EXPECT_EQ(weapons->lenG, kGuns);
        EXPECT_EQ(weapons->lenR, kRocketKinds);
        EXPECT_TRUE(weapons->cam2->activeSelf());
        EXPECT_FALSE(weapons->cam1->activeSelf());
        EXPECT_EQ(weapons->gun->activeSelf(), page == kGunPage);
        EXPECT_EQ(weapons->stateG->activeSelf(), page == kGunPage);
        EXPECT_EQ(weapons->rocket->activeSelf(), page == kRocketPage);
        EXPECT_EQ(weapons->state->activeSelf(), page == kRocketPage);
        // Both first models come out, whichever page opens.
        EXPECT_EQ(Active(weapons->Guns), 0);
        EXPECT_EQ(Active(weapons->Rockets), 0);
        weapons->next(true);
        weapons->next(true);
        weapons->Back();
        EXPECT_TRUE(weapons->cam1->activeSelf());
        for (auto* shown :
             {&weapons->cam2, &weapons->state, &weapons->stateG, &weapons->rocket, &weapons->gun})
            EXPECT_FALSE((*shown)->activeSelf());
    }
}

TEST_F(SelectGunTest, BrowsingEachPageGoesRoundAndShowsStatsNameAndPrice) {
    profile->OpenGun[2] = true;
    profile->OpenRocket[1] = true;
    struct Step {
        int page;
        bool next;
        int shown;
        bool owned;
    };
    const Step steps[] = {
        {kGunPage, false, 3, false},  // back from the first gun: the last
        {kGunPage, true, 0, true},    // on from the last: the first
        {kGunPage, true, 1, false},     {kGunPage, true, 2, true},
        {kRocketPage, false, 2, false},  // the same round over the rocket kinds
        {kRocketPage, true, 0, true},   {kRocketPage, true, 1, true},
        {kRocketPage, true, 2, false},
    };
    int page = -1;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.page) + ": " + std::to_string(s.shown));
        if (s.page != page) weapons->OnGunSelectMode(page = s.page);
        weapons->next(s.next);
        ExpectShown(s.page, s.shown, s.owned);
    }
}

TEST_F(SelectGunTest, BuyingAWeaponTakesItsPriceOnceAndSavesIt) {
    struct Case {
        int page, index, money;
        bool bought;
        int rest;
    };
    const Case cases[] = {
        {kGunPage, 2, 10000, true, 9700},    {kGunPage, 3, 400, true, 0},  // the whole balance
        {kGunPage, 1, 199, false, 199},                                    // one short
        {kRocketPage, 2, 10000, true, 8500}, {kRocketPage, 1, 999, false, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + ": " + std::to_string(c.index));
        profile->money = c.money;
        money->text = "old";
        weapons->OnGunSelectMode(c.page);
        for (int k = 0; k < c.index; ++k)
            weapons->next(true);
        weapons->BuyResult();
        EXPECT_EQ(profile->money, c.rest);
        EXPECT_EQ(money->text, c.bought ? std::to_string(c.rest) : "old");
        const auto& owned = c.page == kGunPage ? profile->OpenGun : profile->OpenRocket;
        EXPECT_EQ(owned[c.index], c.bought);
        if (c.bought) {
            const PlayerData_Storage saved = Saved();
            EXPECT_EQ(saved.money, c.rest);
            EXPECT_TRUE((c.page == kGunPage ? *saved.OpenGun : *saved.OpenRocket)[c.index]);
        }
        ExpectShown(c.page, c.index, c.bought);
        // Bought: Buy is gone, and pressing it anyway sells nothing twice.
        if (c.bought) {
            weapons->BuyResult();
            EXPECT_EQ(profile->money, c.rest);
        }
    }
}

// The page a player opens shows its first weapon as it is: after leaving the other page
// on a weapon not owned, Buy would otherwise charge again for a weapon already owned.
TEST_F(SelectGunTest, OpeningAPageShowsItsFirstWeaponsOwnControlsSoNothingOwnedIsSoldAgain) {
    weapons->OnGunSelectMode(kRocketPage);
    weapons->next(true);  // rocket 1, not owned: Buy at 1000
    weapons->Back();
    weapons->OnGunSelectMode(kGunPage);
    ExpectShown(kGunPage, 0, true);
    weapons->BuyResult();  // gun 0 is owned
    EXPECT_EQ(profile->money, 10000);
}

TEST_F(SelectGunTest, FittingStoresTheWeaponOnTheCarOnShowAndItsDisplayShowsIt) {
    profile->OpenGun[2] = true;
    profile->OpenRocket[0] = true;
    profile->OpenRocket[2] = true;
    profile->openCars[1] = true;
    cars->nextCar(true);  // car 1
    cars->OnOff(false);

    weapons->OnGunSelectMode(kGunPage);
    weapons->next(true);
    weapons->next(true);
    weapons->SelectBut();
    EXPECT_TRUE(weapons->cam1->activeSelf());
    EXPECT_FALSE(weapons->gun->activeSelf());
    EXPECT_EQ(profile->Gun[1], 2);
    EXPECT_EQ((*Saved().Gun)[1], 2);
    EXPECT_EQ(profile->RocketsTypeAuto[1], 0);

    cars->OnOff(true);
    EXPECT_EQ(Active(display[1].guns), 2);
    // Without rockets the pods stay as they are.
    EXPECT_EQ(Active(display[1].podsR), -1);

    struct Case {
        int rocketIndex, kind;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 3}}) {
        SCOPED_TRACE(c.rocketIndex);
        cars->OnOff(false);
        weapons->OnGunSelectMode(kRocketPage);
        for (int k = 0; k < c.rocketIndex; ++k)
            weapons->next(true);
        weapons->SelectBut();
        EXPECT_EQ(profile->RocketsTypeAuto[1], c.kind);
        EXPECT_EQ((*Saved().RocketsTypeAuto)[1], c.kind);
        EXPECT_EQ(profile->Gun[1], 2);  // the gun stays
        cars->OnOff(true);
        EXPECT_EQ(Active(display[1].podsR), c.rocketIndex);
        EXPECT_EQ(Active(display[1].podsL), c.rocketIndex);
        EXPECT_EQ(Active(display[1].guns), 2);
    }
    EXPECT_EQ(profile->Gun[0], 0);  // the other cars keep theirs
    EXPECT_EQ(profile->RocketsTypeAuto[0], 0);
}

TEST_F(SelectGunTest, ScriptsReadThePageAndTheWeaponOnShow) {
    weapons->OnGunSelectMode(kRocketPage);
    weapons->next(false);
    const SceneObject& panel = weapons->sceneObject();
    EXPECT_EQ(std::get<double>(*engine::ReadProbe(panel, "SelectGun.mode")), 1);
    EXPECT_EQ(std::get<double>(*engine::ReadProbe(panel, "SelectGun.iR")), 2);
    EXPECT_EQ(std::get<double>(*engine::ReadProbe(panel, "SelectGun.iG")), 0);
}

}  // namespace
