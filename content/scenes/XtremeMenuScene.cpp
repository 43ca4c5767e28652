#include "content/scenes/XtremeMenuScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/cars/CarLibrary.h"
#include "content/levels/StuntTracks.h"
#include "content/props/SetPieces.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/LoadLevel.h"
#include "levels/LvlUI.h"
#include "levels/SelectCarX.h"
#include "levels/SoundSeting.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Sprite.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using ui::Place;
namespace colour = ui::colour;

// The display cars, by car number: one of each body style.
constexpr int kDisplayCars[] = {0, 3, 6, 9};

// A loudspeaker icon, white on clear: with sound waves when on, crossed out when off.
std::shared_ptr<engine::Sprite> SpeakerIcon(bool on) {
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba(size_t(kSize * kSize * 4), 0);
    const auto paint = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
        uint8_t* p = &rgba[size_t((y * kSize + x) * 4)];
        p[0] = p[1] = p[2] = p[3] = 255;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dy = std::abs(y - kSize / 2);
            const bool box = x >= 8 && x < 20 && dy < 9;
            const bool cone = x >= 20 && x < 34 && dy < 9 + (x - 20);
            if (box || cone) paint(x, y);
            const float r = std::hypot(float(x - 30), float(y - kSize / 2));
            const bool wave = x > 38 && ((r > 12 && r < 15.5f) || (r > 21 && r < 24.5f));
            if (on && wave) paint(x, y);
        }
    if (!on)
        for (int t = 0; t < 20; ++t)
            for (int w = 0; w < 4; ++w)
                paint(40 + t + w, 22 + t), paint(40 + t + w, 41 - t);
    auto texture = std::make_shared<engine::Texture>(kSize, kSize, on ? "Sound On" : "Sound Off");
    texture->SetPixels(kSize, kSize, std::move(rgba));
    return std::make_shared<engine::Sprite>(texture, engine::Rect{}, texture->name);
}

void BuildStage() {
    auto camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({-3.2f, 1.9f, 6.4f});
    camera->transform().LookAt({-1.6f, 0.6f, 0});
    auto view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = 40;
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = {0.09f, 0.05f, 0.04f, 1};
    auto sun = engine::CreateObject("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 1.1f;
    sun->transform().SetEulerAngles({40, -30, 0});
    Ref<SceneObject> floor =
        SetPieces::Show("Floor", nullptr, SetPieces::Box(), SetPieces::StageFloor());
    floor->transform().SetPosition({0, -0.05f, 0});
    floor->transform().SetLocalScale({40, 0.1f, 40});
    Ref<SceneObject> stage =
        SetPieces::Show("Stage", nullptr, SetPieces::Disc(), SetPieces::Stripes());
    stage->transform().SetLocalScale({3.4f, 0.06f, 3.4f});
}

// The display cars, the first on show, each painted through a body material of its own so
// the menu's paint stays off the player's cars.
void BuildCars(SelectCarX& menu) {
    Transform& cars = engine::CreateObject("Cars")->transform();
    CarLibrary& library = CarLibrary::Current();
    for (int model : kDisplayCars) {
        const CarParts car = library.BuildCar(model, &cars, {.active = menu.cars.empty()});
        const auto paint = std::make_shared<engine::Material>(*car.assets->ColorAutoMat);
        for (const Ref<engine::MeshRenderer>& renderer :
             car.root->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (auto& material : renderer->sharedMaterials)
                if (material == car.assets->ColorAutoMat) material = paint;
        menu.cars.push_back(car.root);
        menu.colorAuto.push_back(paint);
    }
}

// The progress strip along the bottom: a tile per level under its lock, and the count.
void BuildProgress(Transform& canvas, LvlUI& strip) {
    constexpr float kTile = 66, kGap = 10;
    const Ref<SceneObject> bar = ui::Group(canvas, "Progress", Place::Bottom(ui::kBottomBarHeight));
    ui::Panel(bar->transform(), "Bar", Place::Fill(), colour::Bar);
    Transform& b = bar->transform();
    ui::Row row({0, 0.5f}, {ui::kEdge, 0}, kGap);
    for (int k = 0; k < StuntTracks::kLevels; ++k) {
        const Place place = row.Next({kTile, kTile});
        ui::Panel(b, "Tile " + std::to_string(k + 1), place, colour::Tile);
        ui::Label(b, "Number " + std::to_string(k + 1), place, std::to_string(k + 1), 32);
        strip.galkil.push_back(ui::Panel(b, "Lock " + std::to_string(k + 1), place, colour::Veil));
    }
    strip.complete = ui::Label(b, "Complete", Place::At({1, 0.5f}, {-ui::kEdge, 0}, {260, 80}), "",
                               52, colour::Gold, engine::TextAnchor::MiddleRight);
}

}  // namespace

void BuildXtremeMenuScene(engine::Scene&) {
    BuildStage();
    const Ref<SelectCarX> menu = engine::CreateObject("Menu")->AddComponent<SelectCarX>();
    menu->levelHost = BuildIndex::LevelHost;
    const Ref<LoadLevel> load = menu->sceneObject().AddComponent<LoadLevel>();
    load->mainMenuScene = BuildIndex::Garage;
    BuildCars(*menu);

    const Ref<SceneObject> canvas = ui::Canvas("Canvas");
    Transform& c = canvas->transform();
    ui::Label(c, "Title", Place::At({0, 1}, {ui::kEdge, -30}, {700, 100}), Say(text::Xtreme), 80,
              colour::Primary, engine::TextAnchor::MiddleLeft);
    ui::MakeButton(
        c, "Prev", Place::At({0, 0.5f}, {ui::kEdge, 40}, {110, 150}), "<",
        [menu] { menu->nextCar(false); }, colour::Quiet, 72);
    ui::MakeButton(
        c, "Next", Place::At({0, 0.5f}, {1000, 40}, {110, 150}), ">",
        [menu] { menu->nextCar(true); }, colour::Quiet, 72);

    // The levels, five to a row, on the right.
    const Ref<SceneObject> levels = ui::Group(c, "Levels");
    ui::Grid grid({1, 1}, {-ui::kEdge, -150}, {128, 96}, 5, {14, 14});
    for (int k = 0; k < StuntTracks::kLevels; ++k)
        ui::MakeButton(
            levels->transform(), "Level " + std::to_string(k + 1), grid.Next(),
            std::to_string(k + 1), [menu, k] { menu->StartLvl(k); }, colour::Primary, 44);

    // The paint for the car on show, under the levels.
    menu->colorPicker =
        ui::Panel(c, "Paint", Place::At({1, 0}, {-ui::kEdge, 200}, {480, 260}), colour::Window)
            ->sceneObject()
            .AddComponent<engine::ColorPicker>();

    const Ref<LvlUI> strip = canvas->AddComponent<LvlUI>();
    BuildProgress(c, *strip);

    const Ref<engine::Button> sound = ui::MakeButton(
        c, "Sound", Place::At({1, 1}, {-ui::kEdge, -30}, {110, 100}), "", [] {}, colour::Quiet);
    const Ref<SoundSeting> speaker = sound->sceneObject().AddComponent<SoundSeting>();
    speaker->on = SpeakerIcon(true);
    speaker->off = SpeakerIcon(false);
    speaker->icon = ui::Panel(sound->transform(), "Icon", Place::Fill(18), colour::Ink);
    sound->onClick.AddListener([speaker] { speaker->OnOffSound(); });

    ui::MakeButton(
        c, "Back", Place::At({0, 0}, {ui::kEdge, ui::kBottomBarHeight + 30}, {300, 100}),
        Say(text::Back), [load] { load->MainMenu(); }, colour::Quiet);
}

}  // namespace content
