#include "content/levels/DriveChoiceModal.h"

#include "content/text/Strings.h"
#include "content/ui/Widgets.h"

namespace content {

engine::Ref<engine::SceneObject> MakeDriveChoiceModal(
    engine::Transform& canvas, const engine::Ref<engine::SceneObject>& levels,
    const std::string& name, engine::Vector2 window, const ui::Place& place,
    const std::string& caption) {
    const engine::Ref<engine::SceneObject> chooser =
        ui::MakeModal(canvas, name, window, caption, 60);
    // Opens the chooser over the choice of drive, or goes back to it.
    const auto show = [levels, chooser](bool open) {
        return [levels, chooser, open] {
            chooser->SetActive(open);
            levels->SetActive(!open);
        };
    };
    ui::MakeButton(chooser->transform(), "Back",
                   ui::Place::At({0.5f, 0.5f}, {0, -window.y / 2 + 90}, {360, 100}),
                   Say(text::Back), show(false), ui::colour::Quiet);
    ui::MakeButton(levels->transform(), name, place, caption, show(true), ui::colour::Secondary,
                   44);
    return chooser;
}

}  // namespace content
