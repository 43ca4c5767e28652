#include "content/levels/DriftChooser.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/levels/DriveChoiceModal.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "garage/SelectCar.h"
#include "platform/core/Log.h"

namespace content {

void DriftChooser::Build(engine::Transform& canvas, const engine::Ref<engine::SceneObject>& levels,
                         const ui::Place& place, const engine::Ref<SelectCar>& garage) {
    constexpr engine::Vector2 kWindow{1000, 520};
    const engine::Ref<engine::SceneObject> chooser =
        MakeDriveChoiceModal(canvas, levels, "Drift", kWindow, place, Say(text::Drift));
    engine::Transform& panel = chooser->transform();
    ui::Grid grid({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, {280, 130}, 3, {30, 30});
    for (size_t k = 0; k < kFiles.size(); ++k)
        ui::MakeButton(
            panel, "Drift " + std::to_string(k + 1), grid.Next(), Say(text::Drift, int(k) + 1),
            [garage, file = kFiles[k]] {
                try {
                    LevelToPlay::Choose(LevelFile::Read(LevelToPlay::BuiltInFolder() / file, file));
                } catch (const LevelError& e) {
                    // The game's own file is missing or damaged: the garage stays.
                    engine::Log(e.what());
                    return;
                }
                garage->StartGame(BuildIndex::LevelHost);
            },
            ui::colour::Primary, 44);
}

}  // namespace content
