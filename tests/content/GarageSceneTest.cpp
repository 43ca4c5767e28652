// The garage scene as built: its catalogue and tables cover the twelve cars, every control
// does what it names, its texts follow the device's language and the daily reward pays from
// the scene's prize table.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/cars/CarLibrary.h"
#include "content/text/PlateGlyphs.h"
#include "content/ui/CarPictures.h"
#include "garage/CarBundles.h"
#include "platform/device/Device.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/BAS_StaticVar.h"
#include "profile/NetworkDate.h"
#include "profile/StaticVar.h"
#include "tests/content/SceneTestGame.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/profile/ScopedTimeZone.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/SelectNumber.h"
#include "tuning/TunSticker.h"
#include "tuning/WheelChange.h"

using content::BuildIndex;
using content::CarLibrary;
using engine::Ref;
using engine::SceneObject;

namespace {

constexpr int kCars = CarLibrary::kCarCount;

// The path must name an object with a Text on it, because both lookups are dereferenced directly.
std::string Text(std::string_view path) {
    return SceneTestGame::At(path)->GetComponent<engine::Text>()->text;
}
// Asks for activity in the hierarchy, so an object whose own flag is on still counts as hidden
// under an inactive parent.
bool Shown(std::string_view path) {
    return SceneTestGame::At(path)->activeInHierarchy();
}

}  // namespace

TEST(GarageScene, TheProfileComesFirstAndTheCatalogueAndCarTablesCoverEveryCar) {
    SceneTestGame game;
    game.world.engine().LoadSceneNow(BuildIndex::Garage);
    // The profile is made first and, loaded, shows the garage and the daily reward.
    const auto& objects = game.world.engine().objects();
    const auto first = std::find_if(objects.begin(), objects.end(), [](const auto& o) {
        return !o->isTemplate() && !o->transform().parent();
    });
    ASSERT_NE(first, objects.end());
    EXPECT_EQ((*first)->name, "Profile");
    EXPECT_EQ(game.profile().Start, game.At("Canvas/Garage"));
    EXPECT_EQ(game.profile().reward, game.At("Canvas/Reward"));
    EXPECT_TRUE(Shown("Canvas/Garage"));
    EXPECT_TRUE(Shown("Canvas/Reward"));
    EXPECT_FALSE(Shown("Canvas/Reward/Panel"));
    EXPECT_FALSE(Shown("Canvas/Levels"));
    EXPECT_FALSE(Shown("Canvas/Tuning"));
    game.world.Frame();

    CarLibrary& library = CarLibrary::Current();
    const DataAsset& d = game.catalogue();

    const std::vector<std::pair<const char*, size_t>> arrays = {
        {"cars", d.cars.size()},
        {"priceCar", d.priceCar.size()},
        {"AutoImage", d.AutoImage.size()},
        {"AssetURL", d.AssetURL.size()},
        {"AssetNameAuto", d.AssetNameAuto.size()},
        {"AssetPostion", d.AssetPostion.size()},
        {"MaxMinPosPodveska", d.MaxMinPosPodveska.size()},
        {"ColorAutoMat", d.ColorAutoMat.size()},
        {"ColorAutoMat2", d.ColorAutoMat2.size()},
        {"ColorClassMat", d.ColorClassMat.size()},
        {"ColorSalonMat", d.ColorSalonMat.size()},
        {"numberMatStickHood", d.numberMatStickHood.size()},
        {"numberMatStickGlass", d.numberMatStickGlass.size()},
        {"HoodMeshRend", d.HoodMeshRend.size()},
        {"GlassMeshRend", d.GlassMeshRend.size()},
        {"isSticker", d.isSticker.size()},
        {"isFlag", d.isFlag.size()},
        {"moreWheels", d.moreWheels.size()},
    };
    for (const auto& [name, size] : arrays)
        EXPECT_EQ(size, size_t(kCars)) << name;
    ASSERT_EQ(d.cars.size(), size_t(kCars));
    EXPECT_EQ(StaticVar::moreWheels, d.moreWheels);

    const Ref<SceneObject> showroom = SceneTestGame::At("Showroom");
    const WheelChange& w = *game.At("Canvas/Tuning/Wheels")->GetComponent<WheelChange>();
    for (int k = 0; k < kCars; ++k) {
        SCOPED_TRACE(library.Car(k).name);
        const content::CarAssets& a = library.Car(k);
        // The car itself, under the garage controller, shown only when it is on show.
        ASSERT_TRUE(d.cars[k]);
        EXPECT_EQ(d.cars[k]->transform().parent(), &showroom->transform());
        EXPECT_EQ(d.cars[k]->name, a.name);
        EXPECT_EQ(d.cars[k]->activeSelf(), k == 0);
        EXPECT_EQ(d.priceCar[k], a.price);
        EXPECT_EQ(d.AutoImage[k], content::CarPictures::Of(k));
        EXPECT_TRUE(d.AssetURL[k].ends_with("/" + a.name + ".glb")) << d.AssetURL[k];
        EXPECT_EQ(d.AssetNameAuto[k], a.name);
        // The look goes through the library's shared materials, which the level uses too.
        EXPECT_EQ(d.ColorAutoMat[k], a.ColorAutoMat);
        EXPECT_EQ(d.ColorAutoMat2[k], a.ColorAutoMat2);
        EXPECT_EQ(d.ColorClassMat[k], a.ColorClassMat);
        EXPECT_EQ(d.ColorSalonMat[k], a.ColorSalonMat);
        EXPECT_EQ(d.isSticker[k], a.isSticker);
        EXPECT_EQ(d.isFlag[k], a.isFlag);
        EXPECT_EQ(d.moreWheels[k], a.moreWheels);
        // The sticker and flag slots are slots of the car's own renderers.
        if (a.isSticker) {
            ASSERT_TRUE(d.HoodMeshRend[k]);
            EXPECT_TRUE(d.HoodMeshRend[k]->transform().IsChildOf(d.cars[k]->transform()));
            EXPECT_LT(size_t(d.numberMatStickHood[k]), d.HoodMeshRend[k]->sharedMaterials.size());
        }
        if (a.isFlag) {
            ASSERT_TRUE(d.GlassMeshRend[k]);
            EXPECT_TRUE(d.GlassMeshRend[k]->transform().IsChildOf(d.cars[k]->transform()));
            EXPECT_LT(size_t(d.numberMatStickGlass[k]), d.GlassMeshRend[k]->sharedMaterials.size());
        }
        // Its own wheels at every corner it has, and its rims.
        const int corners = a.moreWheels ? 6 : 4;
        const WheelChange::Wheels* stock[6] = {&w.stockFL, &w.stockFR,  &w.stockRL,
                                               &w.stockRR, &w.stockRL2, &w.stockRR2};
        for (int c = 0; c < 6; ++c) {
            ASSERT_EQ(stock[c]->size(), size_t(kCars)) << "corner " << c;
            const Ref<SceneObject>& wheel = (*stock[c])[k];
            EXPECT_EQ(bool(wheel), c < corners) << "corner " << c;
            if (wheel) {
                EXPECT_TRUE(wheel->transform().IsChildOf(d.cars[k]->transform()));
            }
        }
        EXPECT_EQ(w.StockColorDisk.at(k), a.StockColorDisk);
    }

    // The custom wheels: a set per corner, entry 0 standing for the car's own, each a
    // different object.
    std::set<const SceneObject*> custom;
    for (const WheelChange::Wheels* table : {&w.FL, &w.FR, &w.RL, &w.RR, &w.RL2, &w.RR2}) {
        ASSERT_EQ(table->size(), size_t(CarLibrary::lenCustomWheel + 1));
        EXPECT_FALSE(table->front());
        for (int j = 1; j <= CarLibrary::lenCustomWheel; ++j) {
            ASSERT_TRUE((*table)[j]);
            custom.insert((*table)[j].get());
        }
    }
    EXPECT_EQ(custom.size(), size_t(6 * CarLibrary::lenCustomWheel));
    EXPECT_EQ(w.lenCustomWheel, CarLibrary::lenCustomWheel);
    EXPECT_EQ(w.ColorDisk, library.ColorDisk());

    // Stickers, flags and plate characters, published for the tuning panels.
    const TunSticker& stickers = *game.At("Canvas/Tuning/Stickers")->GetComponent<TunSticker>();
    EXPECT_EQ(stickers.Stick, library.Stickers());
    EXPECT_EQ(stickers.Stcikers, library.Flags());
    EXPECT_EQ(BAS_StaticVar::dataAsset.get(), &d);
    EXPECT_EQ(BAS_StaticVar::Znaki, content::PlateGlyphs::Shared().Znaki());
    EXPECT_EQ(BAS_StaticVar::textMoney,
              game.At("Canvas/Garage/Money")->GetComponent<engine::Text>());

    // The garage camera is the main one; the wheel close-up waits for the wheel panel.
    EXPECT_EQ(engine::Camera::main(), w.main);
    EXPECT_FALSE(w.disk->enabled());

    // Every car draws its own plates; the kits of the garage positions the profile keeps
    // them for are those of the cars that carry one.
    const FlashLightTuning& kits = *showroom->GetComponent<FlashLightTuning>();
    ASSERT_EQ(kits.FlashLights.size(), 6u);
    for (int k = 0; k < kCars; ++k) {
        SCOPED_TRACE(library.Car(k).name);
        const auto plates = d.cars[k]->GetComponent<SelectNumber>();
        ASSERT_TRUE(plates);
        ASSERT_EQ(plates->matMesh.size(), 2u);
        EXPECT_TRUE(plates->matMesh[0]->transform().IsChildOf(d.cars[k]->transform().GetChild(4)));
        EXPECT_TRUE(plates->matMesh[1]->transform().IsChildOf(d.cars[k]->transform().GetChild(5)));
        if (k >= 6) continue;
        const Ref<SceneObject>& kit = kits.FlashLights[k];
        EXPECT_EQ(bool(kit), library.Car(k).lightKit);
        if (kit) {
            EXPECT_TRUE(kit->transform().IsChildOf(d.cars[k]->transform()));
        }
    }
    EXPECT_EQ(std::count_if(kits.FlashLights.begin(), kits.FlashLights.end(),
                            [](const Ref<SceneObject>& kit) { return bool(kit); }),
              3);
}

// Every control of the garage, pressed in a garage just loaded, with the profile and the
// garage position a case sets up first.
TEST(GarageScene, EveryControlDoesWhatItNames) {
    struct Case {
        const char* control;
        std::function<void(SceneTestGame&)> before;  // after the garage's first frame
        std::function<void(SceneTestGame&)> check;
    };
    const auto at = [](int position) {
        return [position](SceneTestGame&) {
            for (int k = 0; k < position; ++k)
                SceneTestGame::Click("Canvas/Garage/Next");
        };
    };
    const std::vector<Case> cases = {
        {"Canvas/Garage/Next",
         {},
         [](SceneTestGame& g) {
             EXPECT_EQ(SelectCar::i, 1);
             EXPECT_TRUE(Shown("Showroom/Orvane"));
             EXPECT_FALSE(Shown("Showroom/Pipit"));
             EXPECT_EQ(Text("Canvas/Garage/Actions/Buy/Price"), "4000");
             g.world.Frame();
             EXPECT_EQ(Text("Canvas/Garage/CarName"), "Orvane");
         }},
        {"Canvas/Garage/Previous",
         {},
         [](SceneTestGame&) {
             EXPECT_EQ(SelectCar::i, kCars - 1);
             EXPECT_TRUE(Shown("Showroom/Trundle"));
         }},
        {"Canvas/Garage/AddMoney",
         {},
         [](SceneTestGame& g) {
             EXPECT_EQ(g.profile().money, 20000);
             EXPECT_EQ(Text("Canvas/Garage/Money"), "20000");
         }},
        {"Canvas/Garage/Actions/Buy",
         [&](SceneTestGame& g) {
             g.profile().money = 5000;
             at(1)(g);
         },
         [](SceneTestGame& g) {
             EXPECT_TRUE(g.profile().openCars[1]);
             EXPECT_EQ(Text("Canvas/Garage/Money"), "1000");
             EXPECT_TRUE(Shown("Canvas/Garage/Actions/Select"));
             EXPECT_FALSE(Shown("Canvas/Garage/Actions/Buy"));
         }},
        {"Canvas/Garage/Actions/Select",
         [&](SceneTestGame& g) {
             g.profile().openCars[2] = true;
             at(2)(g);
         },
         [](SceneTestGame&) { EXPECT_EQ(BAS_StaticVar::selectCar, 2); }},
        {"Canvas/Garage/Actions/Tuning",
         {},
         [](SceneTestGame&) {
             EXPECT_TRUE(Shown("Canvas/Tuning"));
             EXPECT_FALSE(Shown("Canvas/Garage"));
         }},
        {"Canvas/Tuning/Menu/Back",
         [](SceneTestGame& g) {
             SceneTestGame::Click("Canvas/Garage/Actions/Tuning");
             g.catalogue().ColorAutoMat[0]->SetColor({1, 0, 0, 1});  // a paint preview
         },
         [](SceneTestGame& g) {
             EXPECT_TRUE(Shown("Canvas/Garage"));
             EXPECT_FALSE(Shown("Canvas/Tuning"));
             EXPECT_EQ(g.catalogue().ColorAutoMat[0]->color(), content::CarModels()[0].paint);
         }},
        // Play goes back to the chosen car first: the car on show is not owned here.
        {"Canvas/Garage/Actions/Play", at(3),
         [](SceneTestGame&) {
             EXPECT_EQ(SelectCar::i, 0);
             EXPECT_TRUE(Shown("Showroom/Pipit"));
             EXPECT_FALSE(Shown("Showroom/Tollo"));
             EXPECT_TRUE(Shown("Canvas/Levels"));
             EXPECT_FALSE(Shown("Canvas/Garage"));
             EXPECT_FALSE(SceneTestGame::At("Canvas/Garage/Actions/Buy")->activeSelf());
             EXPECT_TRUE(SceneTestGame::At("Canvas/Garage/Actions/Select")->activeSelf());
         }},
        {"Canvas/Levels/Back",
         [](SceneTestGame&) { SceneTestGame::Click("Canvas/Garage/Actions/Play"); },
         [](SceneTestGame&) {
             EXPECT_TRUE(Shown("Canvas/Garage"));
             EXPECT_FALSE(Shown("Canvas/Levels"));
         }},
        {"Canvas/Levels/Drive",
         [](SceneTestGame& g) {
             g.profile().openCars[4] = true;
             BAS_StaticVar::selectCar = 4;
             SceneTestGame::Click("Canvas/Garage/Actions/Play");
         },
         [](SceneTestGame& g) {
             g.world.Frame();
             EXPECT_EQ(g.scene(), BuildIndex::LevelHost);
             EXPECT_EQ(BAS_StaticVar::selectCar, 4);
         }},
        // The level list, with the chosen car.
        {"Canvas/Levels/Levels",
         [](SceneTestGame& g) {
             g.profile().openCars[3] = true;
             BAS_StaticVar::selectCar = 3;
             SceneTestGame::Click("Canvas/Garage/Actions/Play");
         },
         [](SceneTestGame& g) {
             g.world.Frame();
             EXPECT_EQ(g.scene(), BuildIndex::LevelList);
             EXPECT_EQ(BAS_StaticVar::selectCar, 3);
         }},
        {"Canvas/Garage/Download",
         [&](SceneTestGame& g) {
             g.profile().DownloadedCars[5] = false;
             at(5)(g);
             EXPECT_TRUE(Shown("Canvas/Garage/Picture"));
             EXPECT_FALSE(Shown("Canvas/Garage/Actions"));
             CarBundles::SetLoader([](const CarBundles::Order& order) {
                 auto request = std::make_shared<CarBundleRequest>();
                 request->error = "asked for " + order.url + " as " + order.templateName;
                 request->done = true;
                 return request;
             });
         },
         [](SceneTestGame& g) {
             g.world.log().Clear();
             g.world.Frame();
             ASSERT_EQ(g.world.log().lines().size(), 1u);
             EXPECT_TRUE(g.world.log().lines()[0].ends_with("/Haulby.glb as Haulby"))
                 << g.world.log().lines()[0];
         }},
        {"Canvas/Tuning/Wheels/Buy",
         [](SceneTestGame& g) {
             g.profile().money = 5000;
             SceneTestGame::Click("Canvas/Garage/Actions/Tuning");
             SceneTestGame::Click("Canvas/Tuning/Menu/Wheels");
             SceneTestGame::Click("Canvas/Tuning/Wheels/Rim 2");
         },
         [](SceneTestGame& g) {
             EXPECT_EQ(g.profile().iWheelAuto[0], 2);
             EXPECT_EQ(g.profile().money, 3500);
             EXPECT_FALSE(Shown("Canvas/Tuning/Wheels"));
             EXPECT_TRUE(Shown("Canvas/Tuning/Menu"));
         }},
        {"Canvas/Reward/Panel/Take",
         [](SceneTestGame&) { SceneTestGame::At("Canvas/Reward/Panel")->SetActive(true); },
         [](SceneTestGame&) { EXPECT_FALSE(Shown("Canvas/Reward/Panel")); }},
    };

    SceneTestGame game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A new player in a garage just loaded.
        game.world.engine().LoadSceneNow(BuildIndex::Garage);
        game.profile().FromRecord(FirstStartPlayerData());
        SelectCar::i = 0;
        BAS_StaticVar::selectCar = 0;
        game.world.Frame();
        if (c.before) c.before(game);
        SceneTestGame::Click(c.control);
        c.check(game);
        CarBundles::SetLoader(nullptr);
    }
}

TEST(GarageScene, SpeaksRussianOnARussianDeviceAndEnglishOnAnyOther) {
    struct Case {
        engine::SystemLanguage language;
        const char* buy;
        const char* play;
        const char* settings;
    };
    for (const Case& c : {Case{engine::SystemLanguage::Russian, "Купить", "Играть", "Настройки"},
                          Case{engine::SystemLanguage::Ukrainian, "Buy", "Play", "Settings"},
                          Case{engine::SystemLanguage::English, "Buy", "Play", "Settings"}}) {
        SCOPED_TRACE(engine::SystemLanguageName(c.language));
        engine::Device::SetSystemLanguageOverride(c.language);
        SceneTestGame game;  // the language is chosen once a run
        game.Open(BuildIndex::Garage);
        EXPECT_EQ(Text("Canvas/Garage/Actions/Buy/Label"), c.buy);
        EXPECT_EQ(Text("Canvas/Garage/Actions/Play/Label"), c.play);
        EXPECT_EQ(Text("Canvas/Garage/Settings/Label"), c.settings);
        EXPECT_EQ(Text("Canvas/Settings/Panel/Title"), c.settings);
        // Another scene of the same run keeps it, whatever the device says now.
        engine::Device::SetSystemLanguageOverride(engine::SystemLanguage::German);
        game.Open(BuildIndex::LevelList);
        game.Open(BuildIndex::Garage);
        EXPECT_EQ(Text("Canvas/Garage/Actions/Play/Label"), c.play);
    }
    engine::Device::SetSystemLanguageOverride(std::nullopt);
}

// The daily reward of the garage: the date from the server, the prize from the scene's
// table, the row of days showing the day of the series.
TEST(GarageScene, TheDailyRewardPaysTheDayOfTheSeriesFromTheScenesTable) {
    struct Case {
        int series;  // the days already in a row before today
        int money;   // what the player has afterwards
        int car;     // a car won, or -1
    };
    ScopedTimeZone zone("UTC");
    LoopbackServer server;
    server.server.Get("/date", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Thu, 01 Jun 2023 12:00:00 GMT");  // day 152 of the year
        res.set_content("", "text/plain");
    });
    server.Start();
    SceneTestGame game(server.url("/date").c_str());
    for (const Case& c : {Case{0, 500, -1}, Case{2, 1500, -1}, Case{5, 0, 4}}) {
        SCOPED_TRACE(c.series);
        // A new player, whose last prize came yesterday after `series` days in a row.
        engine::Prefs::SetInt("LastDayReward", c.series > 0 ? 151 : 0);
        engine::Prefs::SetInt("DayReward", c.series);
        game.world.engine().LoadSceneNow(BuildIndex::Garage);
        game.profile().FromRecord(FirstStartPlayerData());
        // The date comes in the background, the garage playing on meanwhile.
        for (int frame = 0; frame < 2 || NetworkDate::Waiting(); ++frame)
            game.world.Frame();
        EXPECT_TRUE(Shown("Canvas/Reward/Panel"));
        EXPECT_EQ(game.profile().money, c.money);
        EXPECT_EQ(Text("Canvas/Garage/Money"), std::to_string(c.money));
        if (c.car >= 0) {
            EXPECT_TRUE(game.profile().openCars[c.car]);
        }
        // The days so far have their veils off; the row is in the middle of the panel until
        // the series moves it, and then today's is in view at the left.
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(Shown("Canvas/Reward/Panel/Days/Day " + std::to_string(day + 1) + "/Veil"),
                      day > c.series)
                << day;
        const auto row = game.At("Canvas/Reward/Panel/Days")->GetComponent<engine::RectTransform>();
        const float dayWidth = 230;
        if (c.series < 2)
            EXPECT_FLOAT_EQ(row->offsetMin().x, (1920 - 7 * dayWidth) / 2);
        else
            EXPECT_FLOAT_EQ(row->offsetMin().x + dayWidth * float(c.series), dayWidth / 2 - 22.5f);
        SceneTestGame::Click("Canvas/Reward/Panel/Take");
        EXPECT_FALSE(Shown("Canvas/Reward/Panel"));
    }
}

// In every state of the garage and of the drive, on a 16:9 and a 4:3 screen, what is shown
// lies on the screen, no two controls of one panel overlap, and a press in the middle of
// each control reaches that control, unless a panel drawn over its own (the daily reward)
// takes it.
TEST(GarageScene, TheUiLiesOnTheScreenAndEveryControlTakesItsPresses) {
    struct Case {
        const char* state;
        std::function<void(SceneTestGame&)> into;  // from a garage just loaded
    };
    using G = SceneTestGame;
    // Into the workshop with the car at garage position `at` owned and on show.
    const auto workshop = [](int at) {
        // Ownership comes before the steps, so that the car is already owned when it comes into
        // view and Tuning can be pressed for it.
        return [at](SceneTestGame& g) {
            g.profile().openCars[at] = true;
            for (int k = 0; k < at; ++k)
                G::Click("Canvas/Garage/Next");
            G::Click("Canvas/Garage/Actions/Tuning");
        };
    };
    // A panel opened from the menu, with its first frame, and changed so that Buy shows.
    const auto panel = [workshop](int at, std::vector<const char*> clicks,
                                  std::function<void()> change = {}) {
        // Captures by value, since the returned function runs after the arguments of this call are
        // gone. The paths are pressed in order, each on what the one before it opened.
        return [=](SceneTestGame& g) {
            workshop(at)(g);
            for (const char* path : clicks)
                G::Click(path);
            g.world.Frame();
            if (change) change();
        };
    };
    // The object is looked up when the returned function runs. The table of cases is built before
    // the game below exists, so a lookup at this point would have no scene to search.
    const auto pick = [](const char* path) {
        return [path] { G::At(path)->GetComponent<engine::ColorPicker>()->SetColor({1, 0, 0, 1}); };
    };
    const auto slide = [](const char* path) {
        return [path] { G::At(path)->GetComponent<engine::Slider>()->SetValue(0.5f); };
    };
    const auto click = [](const char* path) { return [path] { G::Click(path); }; };
    // The number given to workshop and panel picks a car that has the thing to be shown: 1 for a
    // light kit, 4 for a second paint. The other panels make do with 0, the car on show at the
    // start.
    const std::vector<Case> cases = {
        {"an owned car", {}},
        {"a car to buy", [](SceneTestGame&) { G::Click("Canvas/Garage/Next"); }},
        {"a car to download",
         [](SceneTestGame& g) {
             g.profile().DownloadedCars[1] = false;
             G::Click("Canvas/Garage/Next");
             G::At("Canvas/Garage/Downloading")->SetActive(true);
         }},
        {"the choice of drive", [](SceneTestGame&) { G::Click("Canvas/Garage/Actions/Play"); }},
        {"the daily reward", [](SceneTestGame&) { G::At("Canvas/Reward/Panel")->SetActive(true); }},
        {"the tuning menu of a car with a light kit", workshop(1)},
        {"the paint of a two-tone car",
         panel(4, {"Canvas/Tuning/Menu/Paint"}, pick("Canvas/Tuning/Paint/Second"))},
        {"the interior",
         panel(0, {"Canvas/Tuning/Menu/Interior"}, pick("Canvas/Tuning/Paint/Colour"))},
        {"the wheels",
         panel(0, {"Canvas/Tuning/Menu/Wheels"}, click("Canvas/Tuning/Wheels/Rim 2"))},
        {"the choice of sticker or flag", panel(0, {"Canvas/Tuning/Menu/Stickers"})},
        {"the bonnet stickers",
         panel(0, {"Canvas/Tuning/Menu/Stickers", "Canvas/Tuning/StickerMenu/Bonnet"},
               click("Canvas/Tuning/Stickers/Bonnet/Sticker 1"))},
        {"the window flags",
         panel(0, {"Canvas/Tuning/Menu/Stickers", "Canvas/Tuning/StickerMenu/Window"},
               click("Canvas/Tuning/Stickers/Window/Flag 1"))},
        {"the suspension",
         panel(0, {"Canvas/Tuning/Menu/Suspension"}, click("Canvas/Tuning/Suspension/Lower"))},
        {"the tint", panel(0, {"Canvas/Tuning/Menu/Tint"}, slide("Canvas/Tuning/Tint/Tint"))},
        {"the plate",
         panel(0, {"Canvas/Tuning/Menu/Plate"}, click("Canvas/Tuning/Plate/Face/Up 0"))},
        {"the light kit", panel(1, {"Canvas/Tuning/Menu/Lights"})},
        {"the drive with a roof kit",
         [](SceneTestGame& g) {
             // The choice is set before the drive is opened, so that the level starts with car 4,
             // whose siren button must then be shown. If it is missing the test fails, though the
             // assertion leaves just this lambda.
             BAS_StaticVar::selectCar = 4;
             g.Open(BuildIndex::LevelHost);
             ASSERT_TRUE(Shown("Canvas/Drive/Siren"));
         }},
    };
    SceneTestGame game;
    for (const Case& c : cases) {
        game.world.engine().LoadSceneNow(BuildIndex::Garage);
        game.profile().FromRecord(FirstStartPlayerData());
        SelectCar::i = 0;
        BAS_StaticVar::selectCar = 0;
        game.world.Frame();
        {
            // The braces end this trace before the loop below sets its own, which carries the
            // state and the screen size.
            SCOPED_TRACE(c.state);
            if (c.into) c.into(game);
        }
        // Looked up after into has run, because a state may have opened another scene with a
        // canvas of its own.
        const Ref<SceneObject> canvas = SceneTestGame::At("Canvas");
        for (const engine::Vector2 screen : {engine::Vector2{1920, 1080}, {1440, 1080}}) {
            SCOPED_TRACE(std::string(c.state) + " on " + std::to_string(int(screen.x)) + " x " +
                         std::to_string(int(screen.y)));
            // The layout is worked out for a size passed in, so both shapes of screen are checked
            // against one loaded scene.
            const auto elements = engine::CanvasLayout::Collect(screen);
            struct Control {
                std::string path;
                engine::Rect rect;
                const engine::Transform* panel;  // the canvas's child it belongs to
                engine::Selectable* control;
            };
            std::vector<Control> controls;
            for (const auto& e : elements) {
                const engine::Transform* t = &e.rect->transform();
                std::string path = t->sceneObject().name;
                // Climbs to the canvas's own child and builds the path on the way. For the Buy
                // button the path grows from Buy to Actions/Buy to Garage/Actions/Buy, and t ends
                // on Garage, which is stored as the panel.
                for (; t->parent() && t->parent() != &canvas->transform(); t = t->parent())
                    path = t->parent()->sceneObject().name + "/" + path;
                const engine::Rect& r = e.screen;
                // Half a unit of slack on each side absorbs rounding: on the wide screen a right
                // edge at 1920.4 passes and one at 1920.6 does not.
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.x + 0.5f &&
                            r.yMax() <= screen.y + 0.5f)
                    << path << " at " << r.x << ", " << r.y << " size " << r.width << " x "
                    << r.height;
                // Controls that cannot be pressed at the moment still have to lie on the screen,
                // but stay out of the press and overlap checks.
                if (auto* control = e.rect->GetComponent<engine::Selectable>().get();
                    control && control->IsInteractable())
                    controls.push_back({path, r, t, control});
            }
            // Without this, a state that shows no control at all would pass the loops below with
            // nothing checked.
            EXPECT_FALSE(controls.empty());
            for (size_t a = 0; a < controls.size(); ++a) {
                const Control& p = controls[a];
                // Unless a panel drawn later (the daily reward) lies over its own.
                const engine::CanvasLayout::Element* hit = nullptr;
                const auto* taker =
                    engine::CanvasLayout::ControlAt(elements, p.rect.center(), &hit);
                const engine::Transform* over = hit ? &hit->rect->transform() : nullptr;
                // Climbs from the element hit to the canvas's child that holds it, so that whole
                // panels are compared. If the canvas itself was hit, the climb runs out of parents
                // and ends in null, and the press is then checked as usual.
                while (over && over->parent() != &canvas->transform())
                    over = over->parent();
                // A later sibling is drawn over an earlier one, so a higher index means that
                // another panel covers this control. Skipping it also leaves out its comparisons
                // with the controls after it. A hit in the same panel or an earlier one is not
                // excused and goes on to the check.
                if (over && over->GetSiblingIndex() > p.panel->GetSiblingIndex()) continue;
                EXPECT_EQ(taker, p.control)
                    << p.path << " does not take a press in its middle: "
                    << (hit ? hit->rect->sceneObject().name : std::string("nothing")) << " does";
                // Starting after a compares each pair once and no control with itself.
                for (size_t b = a + 1; b < controls.size(); ++b) {
                    const Control& q = controls[b];
                    if (p.panel != q.panel) continue;  // one panel covers the other
                    // Two rectangles are apart when one ends before the other begins on either
                    // axis. Touching counts as apart: a button ending at x = 200 beside one that
                    // starts at 200 passes.
                    const bool apart = p.rect.xMax() <= q.rect.x || q.rect.xMax() <= p.rect.x ||
                                       p.rect.yMax() <= q.rect.y || q.rect.yMax() <= p.rect.y;
                    EXPECT_TRUE(apart) << p.path << " and " << q.path;
                }
            }
        }
    }
}

TEST(GarageScene, AtAFirstStartEachCarShowsItsOwnFactoryPaintAndABoughtColourShowsAsBought) {
    SceneTestGame game;
    game.Open(BuildIndex::Garage);
    game.world.Frame();
    std::ifstream before(game.saveFile(), std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(before), {}};
    ASSERT_FALSE(saved.empty());

    const auto shown = [&game] {
        const int car = game.profile().OrderCars.at(static_cast<size_t>(SelectCar::i));
        return game.catalogue().ColorAutoMat.at(static_cast<size_t>(car))->color();
    };
    std::set<std::tuple<float, float, float>> paints;
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        const engine::Color c = shown();
        SCOPED_TRACE("car on show " + std::to_string(SelectCar::i));
        EXPECT_GT(std::max({c.r, c.g, c.b}), 0.05f) << "black";
        paints.insert({c.r, c.g, c.b});
        game.Click("Canvas/Garage/Next");
        game.world.Frame();
    }
    EXPECT_EQ(paints.size(), size_t(CarLibrary::kCarCount));
    // Showing the factory paint writes nothing: the save file is as the first start wrote it.
    std::ifstream after(game.saveFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), saved);
    EXPECT_EQ(game.profile().ColorAutoR.at(0), 0);

    // A colour in the profile, however dark, is what the car shows.
    for (const engine::Color bought : {engine::Color{0.1f, 0.7f, 0.2f, 1}, {0.02f, 0, 0, 1}}) {
        SaveManager& p = game.profile();
        const size_t car = static_cast<size_t>(p.OrderCars.at(static_cast<size_t>(SelectCar::i)));
        p.ColorAutoR.at(car) = bought.r;
        p.ColorAutoG.at(car) = bought.g;
        p.ColorAutoB.at(car) = bought.b;
        game.At("Showroom")->GetComponent<SelectCar>()->UpdateColor();
        EXPECT_EQ(shown(), bought);
    }
}
