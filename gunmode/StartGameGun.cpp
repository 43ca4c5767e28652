#include "gunmode/StartGameGun.h"

#include "gunmode/Gun.h"
#include "gunmode/GunControl.h"
#include "gunmode/GunRocket.h"
#include "gunmode/MatRocket.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/SelectCarGun.h"
#include "gunmode/StaticVarGun.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Renderer.h"
#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"

namespace {

// The colours of each rocket kind's pods, from kind 2 on: three entries of matsRocket.
constexpr int kPodColours[5][3] = {{0, 0, 2}, {2, 4, 3}, {0, 0, 5}, {6, 6, 4}, {4, 7, 1}};

}  // namespace

void StartGameGun::DescribeProbes(engine::ProbeList<StartGameGun>& probes) {
    probes.Field("iCar", &StartGameGun::iCar);
    probes.Field("iGun", &StartGameGun::iGun);
    probes.Field("rockets", &StartGameGun::rocketKind);
}

std::vector<std::shared_ptr<engine::Material>> StartGameGun::PodMaterials(
    int kind, const std::vector<std::shared_ptr<engine::Material>>& colours) {
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int colour : kPodColours[kind - 2])
        materials.push_back(colours.at(colour));
    return materials;
}

void StartGameGun::Start() {
    // A lost fight leaves the game muted: every fight starts with its sound back.
    engine::AudioListener::SetVolume(1);
    const SaveManager& profile = *SaveManager::instance;
    // The chosen car may lie beyond the gun mode's cars (the main garage has more).
    iCar = SelectCarGun::CarToShow(BAS_StaticVar::selectCar, static_cast<int>(auto_.size()));
    autoIns = engine::Instantiate(auto_.at(iCar), pos, engine::kIdentityRotation);
    engine::Transform& car = autoIns->transform();
    const engine::Ref<GunControl> control = autoIns->GetComponent<GunControl>();

    // Kind 1 keeps the rockets and pod colours the car template carries; a car without
    // rockets keeps its pods as they are and fires none.
    rocketKind = profile.RocketsTypeAuto.at(iCar);
    if (rocketKind != 0) control->rockets = true;
    if (rocketKind > 1) {
        control->gunRocket->Rocket = rockets.at(rocketKind - 1);
        const auto materials = PodMaterials(rocketKind, matsRocket);
        matRocket = autoIns->GetComponent<MatRocket>();
        matRocket->matMesh1->sharedMaterials = materials;
        matRocket->matMesh2->sharedMaterials = materials;
    }

    // The gun the player fitted to this car in the gun garage.
    const int fitted = profile.Gun.at(iCar);
    iGun = fitted >= 0 && fitted < static_cast<int>(guns.size()) ? fitted : iGinn;
    gunIns = engine::Instantiate(guns.at(iGun), &car);
    gunIns->transform().SetLocalPosition(posGunAuto.at(iCar));
    control->gun = gunIns->GetComponent<Gun>();

    StaticVarGun::player = &car;
    StaticVarGun::PlayerScript = autoIns->GetComponent<PlayerCar>();
    WeaponEnemy::target = &car;

    autoIns->SetActive(true);
    engine::Instantiate(levels.at(StaticVarGun::selectLvl), engine::Vector3{0, 0, 0},
                        engine::kIdentityRotation);
    GameControler->SetActive(true);
}

void StartGameGun::nextScene(int i) {
    engine::SceneManager::LoadScene(i);
}
