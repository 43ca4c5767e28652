#include "content/scenes/LevelListScene.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/LevelsManagers.h"
#include "levels/LoadLevel.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"

namespace content {

void BuildLevelListScene(engine::Scene&) {
    using ui::Place;
    auto camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    auto view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = {0.08f, 0.1f, 0.14f, 1};

    const engine::Ref<LevelsManagers> list =
        engine::CreateObject("Levels")->AddComponent<LevelsManagers>();
    list->LevelCount = BuildIndex::ListedLevels;
    const engine::Ref<LoadLevel> load = list->sceneObject().AddComponent<LoadLevel>();
    load->mainMenuScene = BuildIndex::Garage;

    const engine::Ref<engine::SceneObject> canvas = ui::Canvas("Canvas");
    const engine::Ref<engine::SceneObject> panel = ui::Group(canvas->transform(), "LevelList");
    engine::Transform& p = panel->transform();
    ui::Label(p, "Title", Place::At({0.5f, 1}, {0, -80}, {1200, 100}), Say(text::Levels), 72);
    ui::Grid grid({0.5f, 1}, {0, -260}, {380, 220}, 4, {40, 40});
    for (int k = 0; k < BuildIndex::ListedLevels; ++k)
        list->buttons.push_back(ui::MakeButton(
            p, "Level " + std::to_string(k + 1), grid.Next(), Say(text::Level, k + 1),
            [list, scene = BuildIndex::FirstLevel + k] { list->loadLevel(scene); },
            ui::colour::Primary, 52));
    ui::MakeButton(
        p, "Back", Place::At({0.5f, 0}, {0, 80}, {360, 110}), Say(text::Back),
        [load] { load->MainMenu(); }, ui::colour::Quiet);
}

}  // namespace content
