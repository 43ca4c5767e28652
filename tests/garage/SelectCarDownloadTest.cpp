#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/CarBundles.h"
#include "garage/GetAsset.h"
#include "garage/SelectCar.h"
#include "tests/garage/GarageTestWorld.h"

using namespace garage_test;

namespace {

// A request whose bytes come in as the test says.
struct FakeRequest : CarBundleRequest {
    // A fraction from 0 to 1: 0.42 shows as "Downloading 42 %".
    float received = 0;
    float progress() override { return received; }
};

// Bundle requests that the test answers when it likes.
struct FakeBundles {
    // The loader appends to both lists in one call, so orders[k] and requests[k] describe the same
    // download.
    std::vector<CarBundles::Order> orders;
    std::vector<std::shared_ptr<FakeRequest>> requests;

    // The loader captures `this`, so the object must stay at its address for as long as the loader
    // may be called.
    void Install() {
        CarBundles::SetLoader(
            [this](const CarBundles::Order& order) -> std::shared_ptr<CarBundleRequest> {
                orders.push_back(order);
                requests.push_back(std::make_shared<FakeRequest>());
                // Returned unfinished. The list shares ownership, so the test can still complete
                // the request after the caller has taken it.
                return requests.back();
            });
    }
    // Answers request k with a car template and, when given, its material.
    void Deliver(size_t k, Ref<SceneObject> carTemplate, MaterialPtr material) {
        // Null values go in unchanged and no error is set, which is how a test gets a request that
        // finishes but lacks its template or material.
        requests.at(k)->carTemplate = std::move(carTemplate);
        requests.at(k)->material = std::move(material);
        requests.at(k)->done = true;
    }
    void Fail(size_t k, std::string error) {
        requests.at(k)->error = std::move(error);
        requests.at(k)->done = true;
    }
};

struct SelectCarDownloadTest : ::testing::Test, GarageTestWorld {
    FakeBundles bundles;
    Ref<SceneObject> bundleCar;
    MaterialPtr bundlePaint = NewMaterial("ColorAuto");

    SelectCarDownloadTest() {
        bundles.Install();
        bundleCar = engine::CreateTemplate("Bundle car");
        // Away from the origin, so a copy left at the origin would not pass for one placed where
        // its template stands.
        bundleCar->transform().SetPosition({100, 0, 0});
        engine::CreateTemplate("Body", &bundleCar->transform());
    }

    SelectCar& controller() { return *garage.selectCar; }
    std::string DownloadLabel() { return garage.downloadText->GetComponent<engine::Text>()->text; }
    // Opens the garage with the cars given marked not downloaded, at position `at`.
    void OpenWithMissing(std::vector<int> missing, int at) {
        // Static, so it holds its value from one garage to the next. Starting at 4 and calling
        // nextCar(true) once puts car 5 on show.
        SelectCar::i = at;
        OpenGarage([&](SaveManager& p) {
            p.DownloadedCars.assign(12, true);
            for (int k : missing)
                p.DownloadedCars[k] = false;
        });
    }
};

// firstfalse swaps two entries of OrderCars: the downloaded car and the first car still missing.
// With 2 and 5 missing, downloading 5 puts 5 at position 2 and 2 at position 5. If 3 alone is
// missing it swaps with itself and the order stays the same.
TEST_F(SelectCarDownloadTest, ADownloadedCarTakesThePlaceOfTheFirstCarStillToDownload) {
    struct Case {
        const char* name;
        std::vector<int> missing;
        int car;
        std::vector<int> order;  // OrderCars afterwards
        // Whether the copy becomes the car in the slot. With nothing missing, the slot keeps its
        // old object.
        bool registered;
    };
    const std::vector<int> same = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<int> swapped = same;
    swapped[2] = 5;
    swapped[5] = 2;
    const Case cases[] = {
        {"car 5 while 2 and 5 are missing", {2, 5}, 5, swapped, true},
        {"car 3 while only 3 is missing", {3}, 3, same, true},
        {"nothing missing", {}, 4, same, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithMissing(c.missing, 0);
        // The stored data before the call; firstfalse changes the profile in memory, and this copy
        // shows that the stored flags stay as they were.
        const PlayerData_Storage before = Saved();
        const Ref<SceneObject> oldCar = garage.data->cars[c.car];
        auto copy = world.Create("Downloaded");

        controller().firstfalse(c.car, copy);

        EXPECT_EQ(profile().OrderCars, c.order);
        EXPECT_EQ(garage.data->cars[c.car], c.registered ? copy : oldCar);
        EXPECT_TRUE(profile().DownloadedCars[c.car]);
        // Car 2 has moved in the order but is still not downloaded. With one missing car,
        // missing[0] is the car just downloaded, so the check would not hold.
        if (c.missing.size() > 1) {
            EXPECT_FALSE(profile().DownloadedCars[c.missing[0]]);
        }
        EXPECT_EQ(*Saved().DownloadedCars, *before.DownloadedCars);  // nothing saved
    }
}

TEST_F(SelectCarDownloadTest, DownloadingTheCarOnShowBringsItIntoTheGarage) {
    OpenWithMissing({2, 5}, 4);
    controller().nextCar(true);
    EXPECT_TRUE(garage.autoDemo->sceneObject().activeSelf());
    EXPECT_EQ(garage.autoDemo->sprite, pictures[5]);
    EXPECT_TRUE(garage.buttonDownload->activeSelf());
    EXPECT_FALSE(garage.buttonPlay->activeSelf());
    EXPECT_TRUE(ShownCars().empty());

    controller().Download();
    ASSERT_EQ(bundles.orders.size(), 1u);
    EXPECT_EQ(bundles.orders[0].url, "https://cars.example/car5");
    EXPECT_EQ(bundles.orders[0].version, 5u);
    EXPECT_EQ(bundles.orders[0].templateName, "Car5");
    EXPECT_EQ(bundles.orders[0].materialName, "ColorAuto");
    EXPECT_TRUE(garage.downloadText->activeSelf());
    EXPECT_EQ(DownloadLabel(), "Downloading 0 %");
    bundles.requests[0]->received = 0.42f;
    world.Frames(3);
    EXPECT_TRUE(garage.downloadText->activeSelf());
    EXPECT_EQ(DownloadLabel(), "Downloading 42 %");

    bundles.Deliver(0, BundleCar(5).root, bundlePaint);
    world.Frame();
    EXPECT_FALSE(garage.downloadText->activeSelf());
    EXPECT_FALSE(garage.autoDemo->sceneObject().activeSelf());
    EXPECT_EQ(garage.data->ColorAutoMat[5], bundlePaint);
    const Ref<SceneObject> copy = garage.data->cars[5];
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Car 5(Clone)");
    const Transform& controllerPlace = garage.selectCar->transform();
    EXPECT_EQ(copy->transform().parent(), &controllerPlace);
    EXPECT_NEAR(engine::Angle(copy->transform().rotation(), controllerPlace.rotation()), 0, 0.05f);
    const Vector3 local = copy->transform().localPosition();
    EXPECT_NEAR(local.x, 1, 1e-4f);
    EXPECT_NEAR(local.z, 10, 1e-4f);
    EXPECT_TRUE(profile().DownloadedCars[5]);
    EXPECT_EQ(profile().OrderCars[2], 5);
    EXPECT_EQ(profile().OrderCars[5], 2);
}

TEST_F(SelectCarDownloadTest, TheDownloadControlStandsInForPlayOnlyWhileACarNeedsIt) {
    OpenWithMissing({5}, 4);
    // From car 4 to car 5, which is missing; the next step reaches car 6, which is not, so the
    // play button and the car itself return.
    controller().nextCar(true);
    EXPECT_FALSE(garage.buttonPlay->activeSelf());
    controller().nextCar(true);
    EXPECT_TRUE(garage.buttonPlay->activeSelf());
    EXPECT_FALSE(garage.buttonDownload->activeSelf());
    EXPECT_FALSE(garage.autoDemo->sceneObject().activeSelf());
    EXPECT_EQ(ShownCars(), std::vector<int>{6});
}

TEST_F(SelectCarDownloadTest, ADownloadBelongsToTheCarItWasAskedForAndComesOnce) {
    OpenWithMissing({5}, 5);
    controller().Download();
    controller().Download();  // pressed again while it runs: no second download
    controller().nextCar(true);
    controller().Download();  // car 6 needs no download
    ASSERT_EQ(bundles.orders.size(), 1u);

    bundles.Deliver(0, BundleCar(5).root, bundlePaint);
    world.Frame();
    EXPECT_EQ(garage.selectCar->transform().childCount(), 1);
    EXPECT_EQ(garage.data->cars[5]->name, "Car 5(Clone)");
    EXPECT_TRUE(garage.data->cars[6]);
    EXPECT_EQ(garage.data->cars[6], garage.cars[6].root);
    EXPECT_FALSE(garage.downloadText->activeSelf());
}

TEST_F(SelectCarDownloadTest, AGarageWithEveryCarDownloadedNeverAsksForABundle) {
    OpenGarage();
    // The selection wraps round, so twelve steps reach each of the twelve cars whichever one comes
    // first.
    for (int k = 0; k < 12; ++k) {
        controller().nextCar(true);
        EXPECT_FALSE(garage.buttonDownload->activeSelf());
        controller().Download();
    }
    EXPECT_TRUE(bundles.orders.empty());
    EXPECT_FALSE(garage.downloadText->activeSelf());
}

TEST_F(SelectCarDownloadTest, AFailedDownloadLeavesTheCarToDownload) {
    struct Case {
        const char* name;
        void (*answer)(FakeBundles&, const Ref<SceneObject>&);
        std::string line;
    };
    const Case cases[] = {
        {"refused", [](FakeBundles& b, const Ref<SceneObject>&) { b.Fail(0, "HTTP 404"); },
         "Car bundle https://cars.example/car5 could not be loaded: HTTP 404"},
        {"no template",
         [](FakeBundles& b, const Ref<SceneObject>&) {
             b.Deliver(0, nullptr, NewMaterial("ColorAuto"));
         },
         "Car bundle https://cars.example/car5 could not be loaded: no template Car5.prefab"},
        {"no paint",
         [](FakeBundles& b, const Ref<SceneObject>& car) { b.Deliver(0, car, nullptr); },
         "Car bundle https://cars.example/car5 could not be loaded: no material ColorAuto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bundles = {};
        bundles.Install();
        OpenWithMissing({5}, 4);
        controller().nextCar(true);
        controller().Download();
        world.log().Clear();
        c.answer(bundles, bundleCar);
        world.Frame();
        EXPECT_EQ(world.log().lines(), std::vector<std::string>{c.line});
        // The player is told too, once.
        EXPECT_EQ(controller().TakeDownloadFailure(), c.line.substr(c.line.find(": ") + 2));
        EXPECT_EQ(controller().TakeDownloadFailure(), std::nullopt);
        EXPECT_FALSE(garage.downloadText->activeSelf());
        EXPECT_TRUE(garage.autoDemo->sceneObject().activeSelf());
        EXPECT_TRUE(garage.buttonDownload->activeSelf());
        EXPECT_FALSE(profile().DownloadedCars[5]);
        EXPECT_EQ(garage.data->cars[5], garage.cars[5].root);
        EXPECT_EQ(garage.data->ColorAutoMat[5], assets[5].paint);
    }
}

TEST_F(SelectCarDownloadTest, WithoutABundleLoaderADownloadFailsPlainly) {
    // Replaces the fake that the fixture installed. A missing loader ends like a failed request:
    // one log line, and the car stays to download.
    CarBundles::SetLoader(nullptr);
    OpenWithMissing({5}, 5);
    world.log().Clear();
    controller().Download();
    world.Frame();
    EXPECT_EQ(world.log().lines(),
              std::vector<std::string>{"Car bundle https://cars.example/car5 could not be "
                                       "loaded: car bundles cannot be downloaded in this build"});
    EXPECT_FALSE(profile().DownloadedCars[5]);
    EXPECT_FALSE(garage.downloadText->activeSelf());
}

// Steps and downloads in any order: after each, the stage holds exactly one car, the one on
// show, or none while a car to download is on show (its picture instead); Download is
// offered exactly where the car is still to download, and an available car shows its
// actions at once. Steps: '>' next, '<' previous, 'D' press Download, 'A' answer the
// oldest download still open with its car's bundle.
TEST_F(SelectCarDownloadTest, OneCarStandsOnTheStageAndDownloadShowsOnlyWhereItIsNeeded) {
    struct Case {
        const char* name;
        std::vector<int> missing;
        int start;
        std::string steps;
        std::vector<int> order;  // OrderCars at the end
    };
    const std::vector<int> same = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<int> swapped = same;  // the first download of car 5 takes car 2's place
    swapped[2] = 5;
    swapped[5] = 2;
    const Case cases[] = {
        {"download on show", {5}, 5, "DA<>", same},
        {"the car on show moves with the swap", {2, 5}, 5, "DA><", swapped},
        {"then the other car where it went", {2, 5}, 5, "DA>>>DA<>", swapped},
        {"browsing away while it comes", {5}, 5, "D>A<", same},
        {"browsing to another car to download", {2, 5}, 5, "D<<<A>>>", swapped},
        {"pressing twice", {2, 5}, 5, "DDAD><D", swapped},
        {"two in turn", {2, 5}, 2, "DA>>>DA<<<", same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bundles = {};
        bundles.Install();
        OpenWithMissing(c.missing, c.start);
        size_t answered = 0;
        for (size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE("after step " + std::to_string(k + 1) + " '" + c.steps[k] + "'");
            switch (c.steps[k]) {
                case '>':
                    controller().nextCar(true);
                    break;
                case '<':
                    controller().nextCar(false);
                    break;
                case 'D':
                    controller().Download();
                    break;
                case 'A': {
                    ASSERT_LT(answered, bundles.orders.size()) << "no download to answer";
                    const int car = static_cast<int>(bundles.orders.at(answered).version);
                    bundles.Deliver(answered++, BundleCar(car).root, NewMaterial("ColorAuto"));
                    break;
                }
            }
            world.Frame();
            const int onShow = SelectCar::CarOnShow();
            const bool available = profile().DownloadedCars[onShow];
            std::vector<Ref<SceneObject>> standing;
            for (const FixtureCar& car : garage.cars)
                if (car.root->activeSelf()) standing.push_back(car.root);
            for (const Transform* copy : garage.selectCar->transform().children())
                if (copy->sceneObject().activeSelf())
                    standing.push_back(Ref<SceneObject>(copy->sceneObject()));
            if (available) {
                ASSERT_EQ(standing.size(), 1u);
                EXPECT_EQ(standing[0], garage.data->cars[onShow]);
                EXPECT_EQ(garage.buy->activeSelf(), !profile().openCars[onShow]);
            } else {
                EXPECT_TRUE(standing.empty());
            }
            EXPECT_EQ(garage.autoDemo->sceneObject().activeSelf(), !available);
            EXPECT_EQ(garage.buttonDownload->activeSelf(), !available);
            EXPECT_EQ(garage.buttonPlay->activeSelf(), available);
        }
        EXPECT_EQ(profile().OrderCars, c.order);
        for (int car : c.missing)
            EXPECT_EQ(garage.data->cars[car] != garage.cars[car].root,
                      bool(profile().DownloadedCars[car]));
        EXPECT_EQ(garage.selectCar->transform().childCount(), int(answered));
    }
}

// The downloaded car takes over every per-car table that pointed at the garage's own copy,
// so the look and the workshop reach the car that stands there.
TEST_F(SelectCarDownloadTest, ADownloadedCarWearsItsLookOnItsOwnParts) {
    OpenWithMissing({5}, 5);
    profile().Tonirovka[5] = 0.5f;
    profile().ColorSalonR[5] = 1;
    profile().StickerAutoHood[5] = 3;
    profile().iWheelAuto[5] = 2;
    profile().ColorDiskG[5] = 0.25f;
    controller().Download();
    const FixtureCar bundle = BundleCar(5);
    bundles.Deliver(0, bundle.root, bundlePaint);
    world.Frame();

    const Ref<SceneObject> copy = garage.data->cars[5];
    ASSERT_NE(copy, garage.cars[5].root);
    const Transform& body = copy->transform().GetChild(0);
    const Ref<engine::MeshRenderer> hood =
        body.GetChild(1).sceneObject().GetComponent<MeshRenderer>();
    const Ref<engine::MeshRenderer> glass =
        body.GetChild(2).sceneObject().GetComponent<MeshRenderer>();
    const MaterialPtr interior =
        body.GetChild(0).sceneObject().GetComponent<MeshRenderer>()->sharedMaterials[0];
    EXPECT_EQ(garage.data->HoodMeshRend[5], hood);
    EXPECT_EQ(garage.data->GlassMeshRend[5], glass);
    EXPECT_EQ(garage.data->ColorClassMat[5], glass->sharedMaterials[0]);
    EXPECT_EQ(garage.data->ColorSalonMat[5], interior);
    EXPECT_NE(interior, assets[5].interior);
    // Its look, applied when it came: tint, interior, sticker and the custom wheels on its
    // own hubs, none on the garage's own copy.
    EXPECT_FLOAT_EQ(glass->sharedMaterials[0]->color().a, 0.5f);
    EXPECT_FLOAT_EQ(interior->color().r, 1);
    EXPECT_EQ(hood->sharedMaterials[1], stickers[3]);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(kCornerNames[c]);
        const SceneObject& own = StockWheel(copy, c);
        EXPECT_EQ(garage.custom[2][c]->transform().parent(), own.transform().parent());
        EXPECT_TRUE(garage.custom[2][c]->activeSelf());
        EXPECT_FALSE(own.activeSelf());
    }
    EXPECT_FLOAT_EQ(rims[2]->color().g, 0.25f);
    // Back on its own wheels, their rims are the ones it came with.
    profile().iWheelAuto[5] = 0;
    garage.wheelChange->GetWheel();
    garage.wheelChange->UpdateDisk();
    EXPECT_TRUE(StockWheel(copy, kFL).activeSelf());
    EXPECT_EQ(garage.wheelChange->StockColorDisk[5],
              StockWheel(copy, kFL).GetComponent<MeshRenderer>()->sharedMaterials[1]);
    EXPECT_FLOAT_EQ(garage.wheelChange->StockColorDisk[5]->color().g, 0.25f);
    EXPECT_FLOAT_EQ(assets[5].stockRim->color().g, 1);
}

// A bundle whose car lacks a part a table needs is refused, with one line, before anything
// changes: the car stays to download and nothing of the bundle stays in the garage.
TEST_F(SelectCarDownloadTest, ABundleLackingAPartIsRefused) {
    struct Case {
        const char* name;
        void (*spoil)(FixtureCar&);
        std::string lacking;
    };
    const Case cases[] = {
        {"a wheel", [](FixtureCar& c) { c.wheel[kFL]->name = "Spare"; }, "no front left wheel"},
        {"the glass",
         [](FixtureCar& c) { c.glass->sharedMaterials = {c.hood->sharedMaterials[0]}; },
         "no glass"},
        {"the sticker slot", [](FixtureCar& c) { c.hood->sharedMaterials.resize(1); },
         "no bonnet slot"},
        {"every part: a template with no children",
         [](FixtureCar& c) { c.root = engine::CreateTemplate(c.root->name); },
         "no body, glass, interior paint, bonnet, window, front left wheel, front right wheel, "
         "rear left wheel, rear right wheel, stock rims"},
        {"the body's insides",
         [](FixtureCar& c) { c.body->transform().GetChild(0).sceneObject().name = "Seats"; },
         "no interior"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bundles = {};
        bundles.Install();
        OpenWithMissing({5}, 5);
        controller().Download();
        FixtureCar bundle = BundleCar(5);
        c.spoil(bundle);
        world.log().Clear();
        bundles.Deliver(0, bundle.root, bundlePaint);
        world.Frame();
        EXPECT_EQ(world.log().lines(),
                  std::vector<std::string>{
                      "Car bundle https://cars.example/car5 could not be loaded: " + c.lacking});
        EXPECT_EQ(controller().TakeDownloadFailure(), c.lacking);
        EXPECT_FALSE(profile().DownloadedCars[5]);
        EXPECT_EQ(garage.data->cars[5], garage.cars[5].root);
        EXPECT_EQ(garage.data->ColorAutoMat[5], assets[5].paint);
        EXPECT_EQ(garage.data->ColorClassMat[5], assets[5].glass);
        EXPECT_EQ(garage.wheelChange->stockFL[5], garage.cars[5].wheel[kFL]);
        EXPECT_TRUE(garage.buttonDownload->activeSelf());
        EXPECT_FALSE(garage.downloadText->activeSelf());
        world.Frame();
        EXPECT_EQ(garage.selectCar->transform().childCount(), 0);
    }
}

TEST_F(SelectCarDownloadTest, TheBundleTestPutsItsCarWhereTheTemplateStands) {
    // A turn as well as an offset, so the comparison at the end covers rotation too.
    bundleCar->transform().SetEulerAngles({0, 45, 0});
    auto tester = world.Create("Bundle test");
    // Inactive while the component is added and its URL set, so that the order made after
    // activation carries this URL.
    tester->SetActive(false);
    tester->AddComponent<GetAsset>()->bundleURL = "https://cars.example/mustang";
    tester->SetActive(true);
    world.Frame();
    ASSERT_EQ(bundles.orders.size(), 1u);
    EXPECT_EQ(bundles.orders[0].url, "https://cars.example/mustang");
    EXPECT_EQ(bundles.orders[0].version, 0u);
    EXPECT_EQ(bundles.orders[0].templateName, "Mustang");
    EXPECT_EQ(bundles.orders[0].materialName, "");

    // A null material does not stop this copy, whereas for a garage car missing paint fails the
    // download.
    bundles.Deliver(0, bundleCar, nullptr);
    world.Frame();
    Ref<SceneObject> car = SceneObject::Find("Bundle car(Clone)");
    ASSERT_TRUE(car);
    ExpectSamePlace(car->transform(), bundleCar->transform());
}

}  // namespace
