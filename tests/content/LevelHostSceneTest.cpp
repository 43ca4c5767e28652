// The level host scene as built: the chosen car with its stored look, the drive started,
// the car driven by the hold controls and by the keyboard's axes with the chase camera
// behind it, and the way back to the garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/cars/CarLibrary.h"
#include "content/props/ChaseCamera.h"
#include "content/text/PlateGlyphs.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Screen.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/BAS_StaticVar.h"
#include "profile/StaticVar.h"
#include "tests/content/Framed.h"
#include "tests/content/SceneTestGame.h"
#include "tuning/SirenSystem.h"

using content::BuildIndex;
using content::CarLibrary;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

struct LevelHostTest : ::testing::Test, SceneTestGame {
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();

    LevelHostTest() { world.engine().Service<engine::InputService>().SetSource(input); }

    // The level host with car `car` chosen; the profile is a new player's, changed by
    // `look` first.
    void Drive(int car, const std::function<void(SaveManager&)>& look = {}) {
        Open(BuildIndex::Garage);
        if (look) look(profile());
        BAS_StaticVar::selectCar = car;
        Open(BuildIndex::LevelHost);
    }
    static Ref<SceneObject> Car() { return SceneObject::FindWithTag("Player"); }
    static bool Shown(std::string_view path) { return At(path)->activeInHierarchy(); }
};

}  // namespace

TEST_F(LevelHostTest, BuildsTheChosenCarWithItsStoredLookStartsTheDriveAndGoesBack) {
    Drive(3, [](SaveManager& p) {
        p.ColorAutoR[3] = 0.9f, p.ColorAutoG[3] = 0.5f, p.ColorAutoB[3] = 0.1f;
        p.iWheelAuto[3] = 2;
        p.StickerAutoHood[3] = 6;
        p.StickerAutoGlass[3] = 11;
        p.Tonirovka[3] = 0.75f;
        p.PosPodveska[3] = 0.04f;
    });
    const content::CarAssets& a = CarLibrary::Current().Car(3);
    const Ref<SceneObject> car = Car();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->name, a.name + "(Clone)");
    EXPECT_TRUE(car->activeInHierarchy());
    ASSERT_TRUE(car->GetComponent<engine::VehicleController>());
    EXPECT_TRUE(At("Canvas/Drive")->activeInHierarchy());

    // The look, on the materials the garage's car shares.
    EXPECT_EQ(a.ColorAutoMat->color(), engine::Color(0.9f, 0.5f, 0.1f, 1));
    EXPECT_EQ(a.ColorClassMat->color(), engine::Color(0, 0, 0, 0.75f));
    const auto body =
        car->transform().GetChild(0).sceneObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->sharedMaterials.at(size_t(a.numberMatStickHood)),
              CarLibrary::Current().Stickers()[6]);
    const auto window = car->transform()
                            .Find("Body/RearWindow")
                            ->sceneObject()
                            .GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(window->sharedMaterials.at(0), CarLibrary::Current().Flags()[11]);
    EXPECT_FLOAT_EQ(car->transform().GetChild(0).localPosition().y, 0.04f);
    for (int mount = 0; mount < 4; ++mount) {
        const engine::Transform& stock =
            car->transform().GetChild(2).GetChild(mount).GetChild(0).GetChild(0);
        EXPECT_FALSE(stock.sceneObject().GetComponent<engine::MeshRenderer>()->enabled());
        ASSERT_EQ(stock.childCount(), 1) << mount;
        EXPECT_EQ(stock.GetChild(0).sceneObject().name, "Rim 2(Clone)");
    }

    // The chase camera is the main camera.
    const auto camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->GetComponent<content::ChaseCamera>());

    // And back to the garage.
    Click("Canvas/Drive/Garage");
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::Garage);
}

// Each way to drive, held for two seconds from a standstill: how far the car gets ahead
// and to the side (its own left is -x; it starts facing +z).
TEST_F(LevelHostTest, TheCarDrivesWithTheHoldControlsAndWithTheKeyboard) {
    struct Case {
        const char* name;
        std::vector<const char*> held;  // hold controls under Canvas/Drive
        float vertical, horizontal;     // the axes
        bool ahead;                     // it moves forwards (else backwards)
        int side;                       // -1 it turns left, +1 right, 0 straight on
    };
    const std::vector<Case> cases = {
        {"gas", {"Gas"}, 0, 0, true, 0},
        {"gas and left", {"Gas", "Left"}, 0, 0, true, -1},
        {"gas and right", {"Gas", "Right"}, 0, 0, true, +1},
        {"brake, from a standstill: reverse", {"Brake"}, 0, 0, false, 0},
        {"keyboard up", {}, 1, 0, true, 0},
        {"keyboard up and left", {}, 1, -1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive(0);
        world.Advance(0.5);  // it settles on its springs
        const Vector3 start = Car()->transform().position();
        for (const char* control : c.held)
            At(std::string("Canvas/Drive/") + control)->GetComponent<engine::HoldButton>()->Press();
        input->SetAxis("Vertical", c.vertical);
        input->SetAxis("Horizontal", c.horizontal);
        world.Advance(2);
        const Vector3 moved = Car()->transform().position() - start;
        if (c.ahead)
            EXPECT_GT(moved.z, 2);
        else
            EXPECT_LT(moved.z, -0.5f);
        if (c.side == 0)
            EXPECT_LT(std::abs(moved.x), 0.3f);
        else
            EXPECT_GT(moved.x * float(c.side), 0.5f);
        // The camera follows: behind the car and looking at it.
        const engine::Transform& camera = engine::Camera::main()->transform();
        const Vector3 toCar = Car()->transform().position() - camera.position();
        EXPECT_GT(glm::dot(glm::normalize(toCar), camera.forward()), 0.95f);
        EXPECT_LT(glm::length(toCar), 12);
        for (const char* control : c.held)
            At(std::string("Canvas/Drive/") + control)
                ->GetComponent<engine::HoldButton>()
                ->Release();
        input->SetAxis("Vertical", 0);
        input->SetAxis("Horizontal", 0);
    }
}

// Held, the look-back key puts the camera in front of the car, looking at it; let go, the
// camera is behind it again.
TEST_F(LevelHostTest, TheCameraLooksAtTheCarFromInFrontWhileTheLookBackKeyIsHeld) {
    Drive(0);
    world.Advance(0.5);
    const engine::Transform& camera = engine::Camera::main()->transform();
    const auto ahead = [&] {  // how far ahead of the car the camera is, along its heading
        const engine::Transform& car = Car()->transform();
        return glm::dot(camera.position() - car.position(), car.forward());
    };
    const auto looksAtCar = [&] {
        const Vector3 toCar = Car()->transform().position() - camera.position();
        return glm::dot(glm::normalize(toCar), camera.forward());
    };
    EXPECT_LT(ahead(), -5);
    input->PressKey(engine::KeyCode::C);
    world.Frame();
    EXPECT_GT(ahead(), 5);
    EXPECT_GT(looksAtCar(), 0.95f);
    input->ReleaseKey(engine::KeyCode::C);
    world.Frame();
    EXPECT_LT(ahead(), -5);
    EXPECT_GT(looksAtCar(), 0.95f);
}

// The car's plates and roof kit in the level: the stored plate on both plates, which stay on
// as the car lands and fall off when something hits them; a fitted kit worked from its
// buttons and keys, and no buttons for a kit that is not fitted or a car without one.
TEST_F(LevelHostTest, ThePlatesAndTheRoofKitOfTheCarAsTheProfileHasThem) {
    constexpr int kWarden = 4, kPipit = 0;
    struct Case {
        const char* what;
        int car;
        const char* plate;
        bool kitFitted;
        bool kitShown;
    };
    const Case cases[] = {
        {"a fitted kit and a plate", kWarden, "В123ОР77", true, true},
        {"a kit taken off", kWarden, "0", false, false},
        {"a car without a kit", kPipit, "0", true, false},
    };
    const auto& znaki = content::PlateGlyphs::Shared().Znaki();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drive(c.car, [&](SaveManager& p) {
            p.numbers[c.car] = c.plate;
            p.FlashLights[c.car] = c.kitFitted;
            StaticVar::iNumber = c.car;  // the garage's position, as Play leaves it
        });
        world.Advance(1);  // the car lands on its wheels
        const Ref<SceneObject> car = Car();
        ASSERT_TRUE(car);
        for (const char* path : {"PlateFront/Plate", "PlateBack/Plate"}) {
            const engine::Transform* plate = car->transform().Find(path);
            ASSERT_TRUE(plate) << path;  // still on the car after landing
            EXPECT_EQ(plate->sceneObject().activeSelf(), std::string(c.plate) != "0") << path;
        }
        EXPECT_EQ(Shown("Canvas/Drive/Siren"), c.kitShown);
        const engine::Transform* kitObject = car->transform().Find("Body/FlashLights");
        EXPECT_EQ(kitObject != nullptr, c.car == kWarden);
        if (kitObject) {
            EXPECT_EQ(kitObject->sceneObject().activeSelf(), c.kitFitted);
        }
        if (!c.kitShown) continue;

        // The plate, drawn from the plate characters.
        const auto front = car->transform()
                               .Find("PlateFront/Plate")
                               ->sceneObject()
                               .GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(front->sharedMaterials[6], znaki[11]);  // В
        EXPECT_EQ(front->sharedMaterials[9], znaki[content::kBlankZnak]);

        // The lights: blue first, then red, from the button; off from the key.
        const SirenSystem& kit = *kitObject->sceneObject().GetComponent<SirenSystem>();
        Click("Canvas/Drive/Siren/Lights");
        EXPECT_EQ(kit.Blue->GetColor("_EmissionColor"), engine::Color(0, 0, 1, 1));
        EXPECT_EQ(kit.Red->GetColor("_EmissionColor"), engine::Color(0, 0, 0, 1));
        EXPECT_EQ(kit.lightBlue2->range, 215);
        world.Advance(kit.timeSiren + 0.01);
        EXPECT_EQ(kit.Red->GetColor("_EmissionColor"), engine::Color(1, 0, 0, 1));
        EXPECT_EQ(kit.lightRed->range, 5);
        input->PressKey(engine::KeyCode::Q);
        world.Frame();
        input->ReleaseKey(engine::KeyCode::Q);
        world.Frame();
        EXPECT_EQ(kit.Red->GetColor("_EmissionColor"), engine::Color(0, 0, 0, 1));
        EXPECT_EQ(kit.lightRed->range, 0);
        // The siren and a horn.
        Click("Canvas/Drive/Siren/Siren");
        EXPECT_TRUE(kit.audioSiren->isPlaying());
        Click("Canvas/Drive/Siren/Horn 2");
        EXPECT_TRUE(kit.audioSignal2->isPlaying());
        EXPECT_FALSE(kit.audioSignal1->isPlaying());
        Click("Canvas/Drive/Siren/Siren");
        EXPECT_FALSE(kit.audioSiren->isPlaying());

        // A crate flung at the front plate knocks it off.
        engine::Transform& plate =
            car->transform().Find("PlateFront/Plate")->sceneObject().transform();
        auto crate = world.Create("Crate");
        crate->transform().SetPosition(plate.position() + car->transform().forward() * 1.5f);
        crate->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        auto body = crate->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->SetVelocity(-car->transform().forward() * 6.0f);
        world.Advance(0.5);
        EXPECT_EQ(plate.parent(), nullptr);
        EXPECT_TRUE(plate.sceneObject().GetComponent<engine::Rigidbody>());
        EXPECT_TRUE(car->transform().Find("PlateBack/Plate"));
    }
}

// The chase camera frames every car whole from its bounds, low on the screen, with the road
// some way ahead in view above it; looking back, the car is seen whole from in front.
TEST_F(LevelHostTest, TheChaseCameraFramesEveryCarWholeWithTheRoadAheadInView) {
    engine::Screen::SetResolution(1920, 1080);
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        SCOPED_TRACE(CarLibrary::Current().Car(k).name);
        Drive(k);
        world.Advance(0.5);
        const engine::Camera& camera = *engine::Camera::main();
        // Clear of the pedals and steering at the bottom and the hint at the top.
        ExpectFramed(camera, DrawnBox(*Car()), {0, 180, 1920, 700}, 0.2f);
        const engine::Transform& car = Car()->transform();
        const Vector3 ahead = camera.WorldToViewportPoint(car.position() + car.forward() * 25.0f);
        EXPECT_GT(ahead.z, 0);
        EXPECT_GT(ahead.y, 0.1f);
        EXPECT_LT(ahead.y, 0.95f);
        EXPECT_NEAR(ahead.x, 0.5f, 0.1f);
        input->PressKey(engine::KeyCode::C);
        world.Frame();
        ExpectFramed(camera, DrawnBox(*Car()), {0, 180, 1920, 700}, 0.2f);
        input->ReleaseKey(engine::KeyCode::C);
    }
}

// A wall close behind the car (or in front, looking back) brings the camera in to its near
// side, where it still looks at the car, instead of leaving it behind the wall; a wall the car
// stands against sends it up over the car rather than into it.
TEST_F(LevelHostTest, TheChaseCameraComesInBeforeAWallBetweenItAndTheCar) {
    constexpr int kOmnibo = 10;
    for (const float gap : {1.5f, 0.1f})
        for (const bool back : {false, true}) {
            SCOPED_TRACE(std::string(back ? "looking back" : "following") + ", the wall " +
                         std::to_string(gap) + " m beyond the bus");
            Drive(kOmnibo);
            world.Advance(0.5);
            const engine::Transform& car = Car()->transform();
            const Vector3 away = back ? car.forward() : -car.forward();  // towards the camera
            const engine::Bounds bus = DrawnBox(*Car());
            const float end = std::max(bus.extents.x, bus.extents.z) + gap;
            const auto wall = world.Create("Wall");
            wall->transform().SetPosition(car.position() + away * end + Vector3{0, 2, 0});
            wall->transform().SetRotation(engine::LookRotation(away));
            wall->AddComponent<engine::BoxCollider>()->size = {30, 8, 0.4f};
            if (back) input->PressKey(engine::KeyCode::C);
            world.Advance(0.5);
            const engine::Transform& camera = engine::Camera::main()->transform();
            const float out = glm::dot(camera.position() - car.position(), away);
            EXPECT_LT(out, end - 0.2f - 0.2f);  // on the car's side of the wall's face
            const Vector3 p = camera.position() - bus.center;
            EXPECT_TRUE(std::abs(p.x) > bus.extents.x || std::abs(p.y) > bus.extents.y ||
                        std::abs(p.z) > bus.extents.z)
                << "the camera stands in the bus";
            const Vector3 toCar = glm::normalize(car.position() - camera.position());
            EXPECT_GT(glm::dot(toCar, camera.forward()), 0.5f);
            if (back) input->ReleaseKey(engine::KeyCode::C);
            engine::Destroy(wall);
            world.Frame();
        }
}

// The speedometer shows the car's speed in whole km/h as it drives.
TEST_F(LevelHostTest, TheSpeedometerShowsTheCarsSpeedInKmH) {
    Drive(0);
    world.Advance(0.5);
    const auto label = [] { return At("Canvas/Drive/Speed")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(label(), "0 km/h");
    input->PressKey(engine::KeyCode::W);
    world.Advance(2);
    const float kmh = glm::length(Car()->GetComponent<engine::Rigidbody>()->velocity()) * 3.6f;
    EXPECT_GT(kmh, 10);
    EXPECT_EQ(label(), std::to_string(std::lround(kmh)) + " km/h");
    input->ReleaseKey(engine::KeyCode::W);
}
