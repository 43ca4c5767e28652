// The garage's tuning workshop as built: the views its panels switch to and back, the
// entries it shows only for the cars that take them, the plate editor's car out of the way
// and back with its plate, and the light kit fitted and removed. What a purchase stores and
// how a look comes back after a restart the end-to-end scripts play (tests/e2e/tuning-*).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/cars/CarLibrary.h"
#include "content/props/FrameCarOnShow.h"
#include "content/text/PlateGlyphs.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "profile/StaticVar.h"
#include "tests/content/Framed.h"
#include "tests/content/SceneTestGame.h"
#include "tuning/WheelChange.h"

using content::BuildIndex;
using content::CarLibrary;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using G = SceneTestGame;

namespace {

// Positions in the garage's row, which also index the catalogue's and the profile's per-car
// arrays. The runner at the end reaches a car by pressing Next that many times from position 0, so
// these must keep to the garage's order.
constexpr int kPipit = 0, kOrvane = 1, kWarden = 4, kOmnibo = 10;

// Asks for activeInHierarchy, so an entry whose own flag is on still counts as hidden while a
// panel above it is off. The path has to name an existing object, as the result is used unchecked.
bool Shown(const std::string& path) {
    return G::At(path)->activeInHierarchy();
}
std::string Text(const std::string& path) {
    return G::At(path)->GetComponent<engine::Text>()->text;
}
// Hands back the Ref and not a flag, so a check can hold one camera across several clicks and read
// enabled() afresh after each.
Ref<engine::Camera> View(const std::string& name) {
    return G::At(name)->GetComponent<engine::Camera>();
}
// The main camera draws: its object is on and the camera enabled.
bool MainViewShown() {
    const auto main = View("Main Camera");
    // Both flags are read because either one alone can stop the view, whichever of them a panel
    // uses to switch it.
    return main->sceneObject().activeSelf() && main->enabled();
}
// Sets the colour through the picker itself, so the preview and the price that follow come from
// whatever panel is listening to it. A panel that is not listening yet would miss the change.
void Pick(const std::string& path, engine::Color c) {
    G::At(path)->GetComponent<engine::ColorPicker>()->SetColor(c);
}
// Looked up at each call, because every case loads the garage again and a car kept from an earlier
// case would belong to the old scene.
Ref<SceneObject> Car(int k) {
    return DataAsset::instance->cars.at(k);
}

}  // namespace

TEST(GarageWorkshop, EveryPanelShowsWhatItChangesAndLeavesTheGarageAsItWas) {
    struct Case {
        const char* what;
        int car;  // the garage position, owned and on show when the workshop opens
        std::vector<std::string> clicks;            // under Canvas/Tuning, then a frame
        std::function<void(SceneTestGame&)> check;  // goes on from there
    };
    const std::vector<Case> cases = {
        {"the interior is seen on its own, in one picker, until the panel is left",
         kWarden,
         {"Menu/Interior"},
         [](SceneTestGame& g) {
             EXPECT_TRUE(Shown("Canvas/Tuning/Paint"));
             EXPECT_FALSE(Shown("Canvas/Tuning/Menu"));
             EXPECT_EQ(Text("Canvas/Tuning/Paint/Title"), Say(content::text::InteriorColour));
             EXPECT_FALSE(Shown("Canvas/Tuning/Paint/Second"));  // a two-tone car too
             EXPECT_FALSE(Shown("Canvas/Tuning/Paint/Metallic"));
             const auto interior = View("Interior Camera");
             EXPECT_TRUE(interior->enabled());
             EXPECT_FALSE(MainViewShown());
             // The cabin alone: the body around it is not drawn.
             EXPECT_EQ(Car(kWarden)->transform().GetChild(0).GetChild(0).sceneObject().layer,
                       content::FrameCarOnShow::kCabinLayer);
             EXPECT_EQ(interior->cullingMask, 1u << content::FrameCarOnShow::kCabinLayer);
             Pick("Canvas/Tuning/Paint/Colour", {0.6f, 0.4f, 0.2f, 1});
             const auto& salon = g.catalogue().ColorSalonMat[kWarden];
             EXPECT_EQ(salon->color(), engine::Color(0.6f, 0.4f, 0.2f, 1));
             EXPECT_EQ(Text("Canvas/Tuning/Paint/Buy/Price"), "800");
             G::Click("Canvas/Tuning/Paint/Back");
             EXPECT_FALSE(interior->enabled());
             EXPECT_TRUE(MainViewShown());
             EXPECT_EQ(salon->color(), engine::Color(0, 0, 0, 1));
             EXPECT_TRUE(Shown("Canvas/Tuning/Menu"));
             // A later opening has its Buy back only with a change.
             G::Click("Canvas/Tuning/Menu/Paint");
             EXPECT_FALSE(Shown("Canvas/Tuning/Paint/Buy"));
         }},
        {"a two-tone car's body has the second picker; the finish goes on both paints",
         kWarden,
         {"Menu/Paint"},
         [](SceneTestGame& g) {
             EXPECT_EQ(Text("Canvas/Tuning/Paint/Title"), Say(content::text::BodyColour));
             EXPECT_TRUE(Shown("Canvas/Tuning/Paint/Second"));
             EXPECT_TRUE(MainViewShown());
             G::At("Canvas/Tuning/Paint/Metallic")->GetComponent<engine::Slider>()->SetValue(0.7f);
             EXPECT_FLOAT_EQ(g.catalogue().ColorAutoMat[kWarden]->GetFloat("_Glossiness"), 0.7f);
             EXPECT_FLOAT_EQ(g.catalogue().ColorAutoMat2[kWarden]->GetFloat("_Glossiness"), 0.7f);
             EXPECT_EQ(Text("Canvas/Tuning/Paint/Buy/Price"), "500");
             Pick("Canvas/Tuning/Paint/Second", {1, 1, 0, 1});
             EXPECT_EQ(g.catalogue().ColorAutoMat2[kWarden]->color(), engine::Color(1, 1, 0, 1));
             EXPECT_EQ(Text("Canvas/Tuning/Paint/Buy/Price"), "1500");
         }},
        {"a colour previewed and left without buying is a change again at the next visit",
         kPipit,
         {"Menu/Paint"},
         [](SceneTestGame& g) {
             const engine::Color red{0.9f, 0.1f, 0.1f, 1};
             const auto& body = g.catalogue().ColorAutoMat[kPipit];
             for (int visit = 0; visit < 2; ++visit) {
                 SCOPED_TRACE(visit);
                 if (visit > 0) G::Click("Canvas/Tuning/Menu/Paint");
                 Pick("Canvas/Tuning/Paint/Colour", red);
                 EXPECT_EQ(body->color(), red);
                 EXPECT_TRUE(Shown("Canvas/Tuning/Paint/Buy"));
                 EXPECT_EQ(Text("Canvas/Tuning/Paint/Buy/Price"), "1000");
                 G::Click("Canvas/Tuning/Paint/Back");
                 EXPECT_EQ(body->color(), content::CarModels()[kPipit].paint);
             }
             const engine::Color green{0.1f, 0.9f, 0.2f, 1};
             for (int visit = 0; visit < 2; ++visit) {
                 SCOPED_TRACE(visit);
                 G::Click("Canvas/Tuning/Menu/Wheels");
                 g.world.Frame();  // the panel starts listening to its picker
                 Pick("Canvas/Tuning/Wheels/RimColour", green);
                 EXPECT_TRUE(Shown("Canvas/Tuning/Wheels/Buy"));
                 EXPECT_EQ(Text("Canvas/Tuning/Wheels/Buy/Price"), "500");
                 G::Click("Canvas/Tuning/Wheels/Back");
             }
         }},
        {"a one-colour car's body has one picker",
         kPipit,
         {"Menu/Paint"},
         [](SceneTestGame&) { EXPECT_FALSE(Shown("Canvas/Tuning/Paint/Second")); }},
        {"the wheels are seen close up, the fitted one marked",
         kPipit,
         {"Menu/Wheels", "Wheels/Rim 4"},
         [](SceneTestGame&) {
             const WheelChange& w = *G::At("Canvas/Tuning/Wheels")->GetComponent<WheelChange>();
             const auto close = View("Wheel Camera");
             EXPECT_TRUE(close->enabled());
             EXPECT_FALSE(View("Main Camera")->enabled());
             EXPECT_EQ(w.fittedWheel(), 4);
             const auto face = [](const char* rim) {
                 return G::At(std::string("Canvas/Tuning/Wheels/") + rim)
                     ->GetComponent<engine::Image>()
                     ->color;
             };
             EXPECT_EQ(face("Rim 4"), content::ui::colour::Primary);
             EXPECT_EQ(face("Stock"), content::ui::colour::Secondary);
             EXPECT_TRUE(w.FL[4]->activeInHierarchy());
             EXPECT_FALSE(w.stockFL[kPipit]->activeSelf());
             EXPECT_EQ(Text("Canvas/Tuning/Wheels/Buy/Price"), "1500");
             G::Click("Canvas/Tuning/Wheels/Back");
             EXPECT_FALSE(close->enabled());
             EXPECT_TRUE(MainViewShown());
             EXPECT_FALSE(w.FL[4]->activeSelf());
             EXPECT_TRUE(w.stockFL[kPipit]->activeSelf());
         }},
        {"the window flags are seen from behind until one is bought",
         kPipit,
         {"Menu/Stickers", "StickerMenu/Window"},
         [](SceneTestGame& g) {
             g.profile().money = 5000;
             EXPECT_TRUE(Shown("Canvas/Tuning/Stickers/Window"));
             EXPECT_FALSE(Shown("Canvas/Tuning/Stickers/Bonnet"));
             EXPECT_TRUE(View("Rear Camera")->enabled());
             EXPECT_FALSE(MainViewShown());
             G::Click("Canvas/Tuning/Stickers/Window/Flag 5");
             const auto& window = g.catalogue().GlassMeshRend[kPipit];
             EXPECT_EQ(window->sharedMaterials[0], CarLibrary::Current().Flags()[5]);
             EXPECT_EQ(Text("Canvas/Tuning/Stickers/Buy/Price"), "400");
             G::Click("Canvas/Tuning/Stickers/Buy");
             EXPECT_EQ(g.profile().StickerAutoGlass[kPipit], 5);
             EXPECT_TRUE(Shown("Canvas/Tuning/Menu"));
             EXPECT_FALSE(View("Rear Camera")->enabled());
             EXPECT_TRUE(MainViewShown());
         }},
        {"the bonnet stickers are seen from the front, and none puts the paint back",
         kPipit,
         {"Menu/Stickers", "StickerMenu/Bonnet", "Stickers/Bonnet/Sticker 3"},
         [](SceneTestGame& g) {
             EXPECT_TRUE(MainViewShown());
             EXPECT_EQ(Text("Canvas/Tuning/Stickers/Buy/Price"), "600");
             const DataAsset& d = g.catalogue();
             const auto& hood = d.HoodMeshRend[kPipit]->sharedMaterials;
             EXPECT_EQ(hood[d.numberMatStickHood[kPipit]], CarLibrary::Current().Stickers()[3]);
             G::Click("Canvas/Tuning/Stickers/Bonnet/None");
             EXPECT_EQ(d.HoodMeshRend[kPipit]->sharedMaterials[d.numberMatStickHood[kPipit]],
                       d.ColorAutoMat[kPipit]);
         }},
        {"a car without stickers is offered only the window",
         kWarden,
         {"Menu/Stickers"},
         [](SceneTestGame&) {
             EXPECT_FALSE(Shown("Canvas/Tuning/StickerMenu/Bonnet"));
             EXPECT_TRUE(Shown("Canvas/Tuning/StickerMenu/Window"));
         }},
        {"a bus takes neither stickers, flags nor a kit, and its menu closes up",
         kOmnibo,
         {},
         [](SceneTestGame&) {
             EXPECT_FALSE(Shown("Canvas/Tuning/Menu/Stickers"));
             EXPECT_FALSE(Shown("Canvas/Tuning/Menu/Lights"));
             EXPECT_TRUE(Shown("Canvas/Tuning/Menu/Tint"));
             const auto place = [](const char* entry) {
                 return G::At(std::string("Canvas/Tuning/Menu/") + entry)
                     ->GetComponent<engine::RectTransform>()
                     ->anchoredPosition;
             };
             EXPECT_EQ(place("Tint"), place("Stickers"));  // the hidden entry's cell
         }},
        {"the suspension is seen from the side and stops at the car's highest",
         kPipit,
         {"Menu/Suspension"},
         [](SceneTestGame& g) {
             const auto side = View("Side Camera");
             EXPECT_TRUE(side->enabled());
             EXPECT_FALSE(MainViewShown());
             EXPECT_LT(side->transform().forward().x, -0.99f);  // from the car's right
             for (int k = 0; k < 6; ++k)
                 G::Click("Canvas/Tuning/Suspension/Higher");
             const engine::Transform& body = Car(kPipit)->transform().GetChild(0);
             EXPECT_FLOAT_EQ(body.localPosition().y, g.catalogue().MaxMinPosPodveska[kPipit].x);
             G::Click("Canvas/Tuning/Suspension/Back");
             EXPECT_FLOAT_EQ(body.localPosition().y, 0);
             EXPECT_FALSE(side->enabled());
             EXPECT_TRUE(MainViewShown());
         }},
        {"the plate is edited with the car away, which comes back wearing the bought plate",
         kPipit,
         {"Menu/Plate"},
         [](SceneTestGame& g) {
             g.profile().money = 5000;
             EXPECT_FALSE(Car(kPipit)->activeSelf());
             EXPECT_EQ(Text("Canvas/Tuning/Plate/Face/Character 0"), "A");
             EXPECT_FALSE(Shown("Canvas/Tuning/Plate/Buy"));
             G::At("Canvas/Tuning/Plate/Face/Region")
                 ->GetComponent<engine::InputField>()
                 ->SetText("5");
             EXPECT_TRUE(Shown("Canvas/Tuning/Plate/Buy"));
             G::Click("Canvas/Tuning/Plate/Buy");
             EXPECT_EQ(g.profile().numbers[kPipit], "A001AA05");
             EXPECT_TRUE(Car(kPipit)->activeSelf());
             const auto& znaki = content::PlateGlyphs::Shared().Znaki();
             for (const char* plate : {"PlateFront/Plate", "PlateBack/Plate"}) {
                 const auto* t = Car(kPipit)->transform().Find(plate);
                 ASSERT_TRUE(t);
                 EXPECT_TRUE(t->sceneObject().activeSelf()) << plate;
                 const auto& slots =
                     t->sceneObject().GetComponent<engine::MeshRenderer>()->sharedMaterials;
                 EXPECT_EQ(slots[6], znaki[10]) << plate;  // A
                 EXPECT_EQ(slots[9], znaki[content::kBlankZnak]) << plate;
                 EXPECT_EQ(slots[0], znaki[5]) << plate;
             }
             // No plate: it comes off, free, and the car is back without it.
             G::Click("Canvas/Tuning/Menu/Plate");
             G::Click("Canvas/Tuning/Plate/Remove");
             EXPECT_EQ(g.profile().numbers[kPipit], "0");
             EXPECT_EQ(g.profile().money, 4700);
             EXPECT_TRUE(Car(kPipit)->activeSelf());
             EXPECT_FALSE(
                 Car(kPipit)->transform().Find("PlateFront/Plate")->sceneObject().activeSelf());
             EXPECT_TRUE(Shown("Canvas/Tuning/Menu"));
             // Back, too, brings the car back.
             G::Click("Canvas/Tuning/Menu/Plate");
             G::Click("Canvas/Tuning/Plate/Back");
             EXPECT_TRUE(Car(kPipit)->activeSelf());
         }},
        {"the light kit is removed and fitted again for nothing",
         kOrvane,
         {"Menu/Lights"},
         [](SceneTestGame& g) {
             const int money = g.profile().money;
             const Ref<SceneObject> kit(
                 Car(kOrvane)->transform().Find("Body/FlashLights")->sceneObject());
             EXPECT_TRUE(kit->activeSelf());
             EXPECT_TRUE(Shown("Canvas/Tuning/Lights/Remove"));
             EXPECT_FALSE(Shown("Canvas/Tuning/Lights/Fit"));
             G::Click("Canvas/Tuning/Lights/Remove");
             EXPECT_FALSE(kit->activeSelf());
             EXPECT_FALSE(g.profile().FlashLights[kOrvane]);
             EXPECT_TRUE(Shown("Canvas/Tuning/Lights/Fit"));
             G::Click("Canvas/Tuning/Lights/Fit");
             EXPECT_TRUE(kit->activeSelf());
             EXPECT_TRUE(g.profile().FlashLights[kOrvane]);
             EXPECT_EQ(g.profile().money, money);
             G::Click("Canvas/Tuning/Lights/Back");
             EXPECT_TRUE(Shown("Canvas/Tuning/Menu"));
         }},
        {"a car without a kit has no entry for one",
         kPipit,
         {},
         [](SceneTestGame&) { EXPECT_FALSE(Shown("Canvas/Tuning/Menu/Lights")); }},
    };

    SceneTestGame game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.world.engine().LoadSceneNow(BuildIndex::Garage);
        game.profile().FromRecord(FirstStartPlayerData());
        SelectCar::i = StaticVar::iNumber = 0;
        BAS_StaticVar::selectCar = 0;
        game.world.Frame();
        game.profile().openCars[c.car] = true;
        for (int k = 0; k < c.car; ++k)
            G::Click("Canvas/Garage/Next");
        G::Click("Canvas/Garage/Actions/Tuning");
        for (const std::string& path : c.clicks)
            G::Click("Canvas/Tuning/" + path);
        game.world.Frame();
        c.check(game);
    }
}

// Every view of the garage frames every car whole from its bounds, clear of the controls
// around it: the stage and the paint panel between the workshop's columns and the bars, the
// wheel close-up on the right rear wheel as fitted, the side view across the screen, the rear
// view on a car that takes a window flag, the interior view on the cabin.
TEST(GarageWorkshop, EveryViewFramesEveryCarWholeClearOfTheControls) {
    SceneTestGame game;
    engine::Screen::SetResolution(1920, 1080);
    game.Open(BuildIndex::Garage);
    for (int k = 0; k < CarLibrary::kCarCount; ++k)
        game.profile().openCars[k] = true;
    // The screen the UI leaves free, in pixels of a 1920 x 1080 screen: under a panel's title,
    // over the bottom bar, between the columns of controls (or across the whole width).
    const engine::Rect between{480, 170, 960, 730}, across{0, 170, 1920, 730};
    const auto wheel = [](const SceneObject& car) {
        return DrawnBox(car.transform().GetChild(2).GetChild(3).sceneObject());
    };
    const auto cabin = [](const SceneObject& car) {
        return DrawnBox(car.transform().GetChild(0).GetChild(0).sceneObject());
    };
    const auto whole = [](const SceneObject& car) { return DrawnBox(car); };
    struct Look {
        const char* what;
        std::vector<std::string> open, back;  // under Canvas/Tuning; none: the garage itself
        const char* camera;
        std::function<engine::Bounds(const SceneObject&)> framed;
        engine::Rect free;
        bool flagsOnly = false;
    };
    const std::vector<Look> views = {
        {"the stage", {}, {}, "Main Camera", whole, between},
        {"the paint panel", {"Menu/Paint"}, {"Paint/Back"}, "Main Camera", whole, between},
        {"the wheel close-up",
         {"Menu/Wheels", "Wheels/Rim 2"},
         {"Wheels/Back"},
         "Wheel Camera",
         wheel,
         between},
        {"the side view", {"Menu/Suspension"}, {"Suspension/Back"}, "Side Camera", whole, across},
        {"the rear view",
         {"Menu/Stickers", "StickerMenu/Window"},
         {"Stickers/Back"},
         "Rear Camera",
         whole,
         between,
         true},
        {"the interior view", {"Menu/Interior"}, {"Paint/Back"}, "Interior Camera", cabin, between},
    };
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        if (k > 0) G::Click("Canvas/Garage/Next");
        game.world.Frame();
        G::Click("Canvas/Garage/Actions/Tuning");
        for (const Look& view : views) {
            if (view.flagsOnly && !game.catalogue().isFlag[k]) continue;
            SCOPED_TRACE(std::string(content::CarLibrary::Current().Car(k).name) + ", " +
                         view.what);
            for (const std::string& path : view.open)
                G::Click("Canvas/Tuning/" + path);
            game.world.Frame();
            const auto camera = View(view.camera);
            ASSERT_TRUE(camera->enabled());
            ExpectFramed(*camera, view.framed(*Car(k)), view.free);
            for (const std::string& path : view.back)
                G::Click("Canvas/Tuning/" + path);
        }
        G::Click("Canvas/Tuning/Menu/Back");
    }
}
