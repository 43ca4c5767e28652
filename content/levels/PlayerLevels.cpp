#include "content/levels/PlayerLevels.h"

#include <filesystem>
#include <string>
#include <vector>

#include "content/BuildIndex.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "garage/SelectCar.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

using engine::Ref;
using ui::Place;

// Starts the level host on the level of `file`, as the garage starts a drive.
void Start(const std::filesystem::path& file, const Ref<engine::Text>& message,
           const Ref<SelectCar>& garage) {
    try {
        LevelToPlay::Choose(LevelFile::Read(file, LevelToPlay::PlayerLabel(file)));
    } catch (const LevelError& e) {
        engine::Log(e.what());
        message->text = e.what();
        return;
    }
    garage->StartGame(BuildIndex::LevelHost);
}

}  // namespace

void PlayerLevels::Build(engine::Transform& levels, const Ref<SelectCar>& garage) {
    LevelToPlay::ChooseTestGround();
    const Ref<engine::SceneObject> own =
        ui::Group(levels, "Own", Place::At({0.5f, 0.5f}, {680, 0}, {440, 820}));
    engine::Transform& column = own->transform();
    const std::vector<std::filesystem::path> files = LevelToPlay::PlayerFiles();
    // A window of its own beside the choice of drive, with its title, once there is a level.
    if (!files.empty()) {
        ui::Panel(column, "Window", Place::Fill(), ui::colour::Window);
        ui::Label(column, "Title", Place::At({0.5f, 1}, {0, -20}, {400, 70}), Say(text::OwnLevels),
                  40);
    }
    const Ref<engine::Text> message =
        ui::Label(column, "Message", Place::At({0.5f, 0}, {0, 10}, {400, 200}), "", 24,
                  ui::colour::Dim, engine::TextAnchor::UpperLeft);
    ui::Column list({0.5f, 1}, {0, -110}, 14);
    int listed = 0;
    for (const std::filesystem::path& file : files) {
        if (listed == kMaxListed) break;
        const std::string name = file.stem().string();
        ui::MakeButton(
            column, name, list.Next({400, 90}), name,
            [file, message, garage] { Start(file, message, garage); }, ui::colour::Secondary, 36);
        ++listed;
    }
}

}  // namespace content
