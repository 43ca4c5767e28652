#include "content/scenes/BusLevelsScene.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/levels/BusRun.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/UILevelSelect.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Button.h"

namespace content {

void BuildBusLevelsScene(engine::Scene&) {
    using ui::Place;
    namespace colour = ui::colour;
    auto camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    auto view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = {0.1f, 0.09f, 0.06f, 1};

    const engine::Ref<UILevelSelect> select =
        engine::CreateObject("Bus Levels")->AddComponent<UILevelSelect>();
    select->open = colour::Primary;
    select->close = colour::Quiet;
    select->builtLvl = BusRun::kLevels;
    select->levelHost = BuildIndex::LevelHost;
    select->mainMenuScene = BuildIndex::Garage;

    const engine::Ref<engine::SceneObject> canvas = ui::Canvas("Canvas");
    const engine::Ref<engine::SceneObject> panel = ui::Group(canvas->transform(), "BusLevels");
    engine::Transform& p = panel->transform();
    ui::Label(p, "Title", Place::At({0.5f, 1}, {0, -80}, {1200, 100}), Say(text::BusRun), 72);
    ui::Grid grid({0.5f, 1}, {0, -240}, {360, 200}, 3, {40, 40});
    for (int k = 0; k < UILevelSelect::kPerPage; ++k) {
        const engine::Ref<engine::Button> button = ui::MakeButton(
            p, "Level " + std::to_string(k + 1), grid.Next(), "",
            [select, k] { select->selectLvl(k); }, colour::Primary, 72);
        select->But.push_back(button->sceneObject().GetComponent<engine::Image>());
        select->butText.push_back(
            button->transform().Find("Label")->sceneObject().GetComponent<engine::Text>());
    }
    ui::MakeButton(
        p, "Previous", Place::At({0.5f, 0.5f}, {-720, 20}, {160, 160}), "<",
        [select] { select->next(false); }, colour::Quiet, 72);
    ui::MakeButton(
        p, "Next", Place::At({0.5f, 0.5f}, {720, 20}, {160, 160}), ">",
        [select] { select->next(true); }, colour::Quiet, 72);
    ui::MakeButton(
        p, "Record run", Place::At({0.5f, 0}, {0, 220}, {560, 120}), Say(text::RecordRun),
        [select] { select->selectLvl(-1); }, colour::Secondary, 52);
    ui::MakeButton(
        p, "Back", Place::At({0.5f, 0}, {0, 70}, {360, 110}), Say(text::Back),
        [select] { select->back(); }, colour::Quiet);
}

}  // namespace content
