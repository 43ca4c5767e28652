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
    float received = 0;
    float progress() override { return received; }
};

// Bundle requests that the test answers when it likes.
struct FakeBundles {
    std::vector<CarBundles::Order> orders;
    std::vector<std::shared_ptr<FakeRequest>> requests;

    void Install() {
        CarBundles::SetLoader(
            [this](const CarBundles::Order& order) -> std::shared_ptr<CarBundleRequest> {
                orders.push_back(order);
                requests.push_back(std::make_shared<FakeRequest>());
                return requests.back();
            });
    }
    // Answers request k with a car template and, when given, its material.
    void Deliver(size_t k, Ref<SceneObject> carTemplate, MaterialPtr material) {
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
        bundleCar->transform().SetPosition({100, 0, 0});
        engine::CreateTemplate("Body", &bundleCar->transform());
    }

    SelectCar& controller() { return *garage.selectCar; }
    std::string DownloadLabel() { return garage.downloadText->GetComponent<engine::Text>()->text; }
    // Opens the garage with the cars given marked not downloaded, at position `at`.
    void OpenWithMissing(std::vector<int> missing, int at) {
        SelectCar::i = at;
        OpenGarage([&](SaveManager& p) {
            p.DownloadedCars.assign(12, true);
            for (int k : missing)
                p.DownloadedCars[k] = false;
        });
    }
};

TEST_F(SelectCarDownloadTest, ADownloadedCarTakesThePlaceOfTheFirstCarStillToDownload) {
    struct Case {
        const char* name;
        std::vector<int> missing;
        int car;
        std::vector<int> order;  // OrderCars afterwards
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
        const PlayerData_Storage before = Saved();
        const Ref<SceneObject> oldCar = garage.data->cars[c.car];
        auto copy = world.Create("Downloaded");

        controller().firstfalse(c.car, copy);

        EXPECT_EQ(profile().OrderCars, c.order);
        EXPECT_EQ(garage.data->cars[c.car], c.registered ? copy : oldCar);
        EXPECT_TRUE(profile().DownloadedCars[c.car]);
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

TEST_F(SelectCarDownloadTest, TheBundleTestPutsItsCarWhereTheTemplateStands) {
    bundleCar->transform().SetEulerAngles({0, 45, 0});
    auto tester = world.Create("Bundle test");
    tester->SetActive(false);
    tester->AddComponent<GetAsset>()->bundleURL = "https://cars.example/mustang";
    tester->SetActive(true);
    world.Frame();
    ASSERT_EQ(bundles.orders.size(), 1u);
    EXPECT_EQ(bundles.orders[0].url, "https://cars.example/mustang");
    EXPECT_EQ(bundles.orders[0].version, 0u);
    EXPECT_EQ(bundles.orders[0].templateName, "Mustang");
    EXPECT_EQ(bundles.orders[0].materialName, "");

    bundles.Deliver(0, bundleCar, nullptr);
    world.Frame();
    Ref<SceneObject> car = SceneObject::Find("Bundle car(Clone)");
    ASSERT_TRUE(car);
    ExpectSamePlace(car->transform(), bundleCar->transform());
}

}  // namespace
