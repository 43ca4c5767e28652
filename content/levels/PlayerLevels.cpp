#include "content/levels/PlayerLevels.h"

#include <filesystem>
#include <string>

#include "content/BuildIndex.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "content/ui/Widgets.h"
#include "garage/SelectCar.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

using engine::Ref;
using ui::Place;

// Starts the level host on the level of `file`, as the garage starts a drive.
void Start(const std::filesystem::path& file, const Ref<engine::Text>& message) {
    try {
        LevelToPlay::Choose(LevelFile::Read(file, LevelToPlay::PlayerLabel(file)));
    } catch (const LevelError& e) {
        engine::Log(e.what());
        message->text = e.what();
        return;
    }
    for (const auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
        if (const Ref<SelectCar> garage = root->GetComponent<SelectCar>()) {
            garage->StartGame(BuildIndex::LevelHost);
            return;
        }
}

}  // namespace

void PlayerLevels::Build(engine::Transform& levels) {
    LevelToPlay::ChooseTestGround();
    const Ref<engine::SceneObject> own =
        ui::Group(levels, "Own", Place::At({0.5f, 0.5f}, {680, 0}, {440, 820}));
    engine::Transform& column = own->transform();
    const Ref<engine::Text> message =
        ui::Label(column, "Message", Place::At({0.5f, 0}, {0, 0}, {440, 200}), "", 24,
                  ui::colour::Dim, engine::TextAnchor::UpperLeft);
    int listed = 0;
    for (const std::filesystem::path& file : LevelToPlay::PlayerFiles()) {
        if (listed == kMaxListed) break;
        const std::string name = file.stem().string();
        const Ref<engine::Button> button = ui::MakeButton(
            column, name, Place::At({0.5f, 1}, {0, -110.0f * float(listed)}, {420, 96}), name,
            ui::colour::Secondary, 36);
        button->onClick.AddSceneListener([file, message] { Start(file, message); });
        ++listed;
    }
}

}  // namespace content
