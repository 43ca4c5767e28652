#include "levels/StartGame.h"

#include <string>

#include "levels/DriftCheck.h"
#include "levels/ScoreUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SharedState.h"
#include "platform/core/Time.h"
#include "platform/graphics/Renderer.h"
#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"
#include "showroom/CarMaterials.h"
#include "showroom/Showroom.h"
#include "showroom/StoredLook.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

std::vector<std::shared_ptr<engine::Material>> StartGame::Stickers;
std::vector<std::shared_ptr<engine::Material>> StartGame::Flags;

namespace {

const engine::SharedState shared([] {
    StartGame::Stickers.clear();
    StartGame::Flags.clear();
});

// The car's parts by their place in the car: the body, the wheel mounts, and what rides at
// the body's height with it.
constexpr int kBody = 0;
constexpr int kWheelMounts = 2;
constexpr int kAtBodyHeight[] = {0, 1, 4, 5};

}  // namespace

void StartGame::Start() {
    engine::Time::timeScale = 1;
    engine::AudioListener::SetVolume(1);

    BAS_StaticVar::DriftPoints = DriftPoints;
    BAS_StaticVar::DriftMoney = DriftMoney;
    BAS_StaticVar::DriftPointsTotal = DriftPointsTotal;
    BAS_StaticVar::DriftText = DriftText;
    BAS_StaticVar::DriftTextX = DriftTextX;
    BAS_StaticVar::colorDrift = colorDrift;

    SaveManager& profile = *SaveManager::instance;
    if (driftRecordMode > 0)
        RecordDrift->text = std::to_string(profile.recordDrift.at(driftRecordMode));

    Stickers = matStickers;
    Flags = matFlags;

    iCar = BAS_StaticVar::selectCar;
    // A lowered body would start in the ground: the car appears that much higher.
    const float height = profile.PosPodveska.at(iCar);
    if (height < 0) pos.y -= height;
    autoIns = engine::Instantiate(auto_.at(iCar), pos, engine::AngleAxis(angle, engine::Vec3::up));
    Transform& car = autoIns->transform();

    if (const auto w =
            StoredLook::Entry(profile.iWheelAuto.at(iCar), wheels.size() + 1, 0, "wheel", iCar))
        FitWheels(static_cast<int>(*w));

    Need(ColorGlassMat.at(iCar)).SetColor({0, 0, 0, profile.Tonirovka.at(iCar)});

    for (int k : kAtBodyHeight)
        car.GetChild(k).SetLocalPosition({0, height, 0});
    car.GetChild(kBody).GetChild(0).SetParent(&car, true);

    PaintBody(Need(ColorAutoMat.at(iCar)), profile.ColorAutoR.at(iCar), profile.ColorAutoG.at(iCar),
              profile.ColorAutoB.at(iCar));

    if (!driftCheck)
        if (Ref<DriftCheck> drift = autoIns->GetComponent<DriftCheck>()) drift->SetEnabled(false);
    autoIns->SetActive(true);
    if (scoreUI) autoIns->AddComponent<ScoreUI>();
    GameControler->SetActive(true);
}

// A copy of custom wheel `wheel` on every mount, in the stock wheel's place and at its
// size, carried by the stock wheel, whose own renderer goes dark.
void StartGame::FitWheels(int wheel) {
    const Ref<SceneObject>& model = wheels.at(wheel - 1);
    Transform& mounts = autoIns->transform().GetChild(kWheelMounts);
    const int count = Showroom::HasThirdAxle(iCar) ? 6 : 4;
    for (int k = 0; k < count; ++k) {
        Transform& stock = mounts.GetChild(k).GetChild(0).GetChild(0);
        Ref<SceneObject> copy = engine::Instantiate(model, stock.parent());
        Transform& t = copy->transform();
        t.SetPositionAndRotation(stock.position(), stock.rotation());
        t.SetLocalScale(stock.localScale());
        stock.sceneObject().GetComponent<engine::MeshRenderer>()->SetEnabled(false);
        t.SetParent(&stock, true);
    }
}

void StartGame::loadScene(int scene) {
    if (driftCheck) {
        DriftCheck::money = 0;
        SaveManager& profile = *SaveManager::instance;
        if (driftRecordMode > 0) {
            int& record = profile.recordDrift.at(driftRecordMode);
            if (DriftCheck::totalPoints > record) record = DriftCheck::totalPoints;
        }
        profile.Save();
    }
    engine::SceneManager::LoadScene(scene);
}
