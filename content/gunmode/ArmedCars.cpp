#include "content/gunmode/ArmedCars.h"

#include <stdexcept>
#include <string>

#include "content/AssetCache.h"
#include "content/cars/BodyProfile.h"
#include "content/cars/CarModels.h"
#include "content/gunmode/Armory.h"
#include "content/gunmode/WeaponMeshes.h"
#include "content/props/SetPieces.h"
#include "content/sounds/WeaponSounds.h"
#include "gunmode/PressForAuto.h"
#include "platform/audio/AudioSource.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// The roof of a car: the middle of its top and how far its flat part reaches to each side.
struct Roof {
    Vector3 top;
    float halfFlat = 0;
};

Roof MakeRoof(const int& car) {
    const BodyProfile p(CarModels().at(car).design);
    const float z = 0.5f * (p.windscreenTop() + p.rearWindowTop());
    // The roof is flat between its rounded edges, which start a roof-edge radius in from
    // the top of the side glass.
    constexpr float kEdgeRadius = 0.12f;
    return {{0, p.Top(z), z}, p.WaistHalfWidth(z) - p.design().tumblehome - kEdgeRadius};
}

// Every answer about a car is for one of the armed cars only.
void CheckCar(int car) {
    if (car < 0 || car >= ArmedCars::kCarCount) throw std::out_of_range("no armed car");
}

const Roof& RoofOf(int car) {
    CheckCar(car);
    static AssetCache<Roof> roofs(MakeRoof);
    return roofs[car];
}

// A little into the roof, which crowns towards its middle.
constexpr float kSink = 0.01f;
// How high above a pod's bottom its loaded rocket lies.
constexpr float kRocketRide = WeaponMeshes::kPodHeight + 0.06f;

Ref<SceneObject> Child(std::string name, const Ref<SceneObject>& under, const Vector3& at) {
    Ref<SceneObject> o = engine::CreateObject(std::move(name), &under->transform());
    o->transform().SetLocalPosition(at);
    return o;
}

}  // namespace

int ArmedCars::Price(int car) {
    CheckCar(car);
    return CarModels().at(car).price;
}

Vector3 ArmedCars::GunMount(int car) {
    return RoofOf(car).top - Vector3{0, kSink, 0};
}

Vector3 ArmedCars::PodMount(int car, bool right) {
    const Roof& roof = RoofOf(car);
    // Its outer half over the roof's rounded edge, clear of the widest gun.
    return roof.top + Vector3{(right ? 1 : -1) * roof.halfFlat, -kSink, 0};
}

float ArmedCars::Health(int car) {
    CheckCar(car);
    return 100 + 20.0f * float(car);
}

ArmedDisplay ArmedCars::BuildDisplay(int car, Transform* parent) {
    ArmedDisplay d;
    d.car = CarLibrary::Current().BuildCar(car, parent, {.active = false});
    const Ref<SceneObject>& root = d.car.root;
    for (int g = 0; g < Armory::kGunCount; ++g) {
        Ref<SceneObject> gun = Armory::BuildGunModel(g, &root->transform());
        gun->transform().SetLocalPosition(GunMount(car));
        gun->SetActive(false);
        d.guns.push_back(gun);
    }
    for (int k = 0; k < Armory::kRocketCount; ++k)
        for (bool right : {true, false}) {
            Ref<SceneObject> pod = Armory::BuildPod(k, &root->transform());
            pod->name = std::string(right ? "Pod R " : "Pod L ") + std::to_string(k);
            pod->transform().SetLocalPosition(PodMount(car, right));
            pod->SetActive(false);
            (right ? d.podsRight : d.podsLeft).push_back(pod);
        }
    d.fitted = root->AddComponent<OnOffGunUI>();
    d.fitted->guns = d.guns;
    d.fitted->rocketsR = d.podsRight;
    d.fitted->rocketsL = d.podsLeft;
    d.fitted->lenG = Armory::kGunCount;
    d.fitted->lenR = Armory::kRocketCount;
    d.fitted->i = car;
    return d;
}

ArmedTemplate ArmedCars::BuildTemplate(int car, const Ref<SceneObject>& explosion) {
    ArmedTemplate t;
    t.car = CarLibrary::Current().BuildCar(car, nullptr,
                                           {.asTemplate = true, .driving = true, .active = false});
    const Ref<SceneObject>& root = t.car.root;
    root->tag = t.car.body->tag = "Player";

    Ref<SceneObject> launcher = Child("Launcher", root, {0, 0, 0});
    launcher->SetActive(false);
    t.launcher = launcher->AddComponent<GunRocket>();
    t.launcher->ShootDelay = Armory::kLauncherDelay;
    // Ready from the level's start.
    t.launcher->LastShootTimeE = t.launcher->LastShootTimeQ = -Armory::kLauncherDelay;
    t.launcher->Rocket = Armory::BuildRocketTemplate(0, explosion);
    t.launcher->soundShot = WeaponSounds::Shared().launch;
    t.launcher->audioSource = launcher->AddComponent<engine::AudioSource>();
    t.launcher->audioSource->playOnAwake = false;
    t.pods = root->AddComponent<MatRocket>();
    for (bool right : {true, false}) {
        const Vector3 at = PodMount(car, right);
        Ref<SceneObject> pod = Armory::BuildPod(0, &launcher->transform());
        pod->name = right ? "Pod R" : "Pod L";
        pod->transform().SetLocalPosition(at);
        (right ? t.pods->matMesh1 : t.pods->matMesh2) = pod->GetComponent<engine::MeshRenderer>();
        Ref<SceneObject> point =
            Child(right ? "RocketE" : "RocketQ", launcher, at + Vector3{0, kRocketRide, 0.1f});
        Armory::BuildRocketModel(0, &point->transform())->name = "Loaded";
        (right ? t.launcher->RocketStartE : t.launcher->RocketStartQ) = point;
    }

    t.control = root->AddComponent<GunControl>();
    t.control->gunRocket = t.launcher;

    // The press comes down from above the roof, upside down, and goes on through the car.
    Ref<SceneObject> press = Child("Press", root, GunMount(car) + Vector3{0, 3, 0});
    press->transform().SetLocalRotation(engine::Euler(0, 0, 180));
    press->SetActive(false);
    Ref<SceneObject> plate =
        SetPieces::Show("Plate", &press->transform(), SetPieces::Box(), SetPieces::Concrete());
    plate->transform().SetLocalScale({2.4f, 0.4f, 5});
    auto pressBody = press->AddComponent<engine::Rigidbody>();
    pressBody->useGravity = false;
    auto crush = press->AddComponent<PressForAuto>();
    crush->rg = pressBody;
    crush->speed = 3;

    t.health = root->AddComponent<PlayerCar>();
    t.health->hp = Health(car);
    t.health->offScripts = {t.car.vehicle, t.control};
    t.health->press = press;
    return t;
}

}  // namespace content
