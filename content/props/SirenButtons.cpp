#include "content/props/SirenButtons.h"

#include "content/ui/Widgets.h"
#include "platform/core/SceneObject.h"

namespace content {

void SirenButtons::OnActivate() {
    const engine::Ref<engine::SceneObject> car = engine::SceneObject::FindWithTag("Player");
    // A kit the profile has not fitted has switched itself off, and is not found.
    kit_ =
        car ? car->transform().root().sceneObject().GetComponentInChildren<SirenSystem>() : nullptr;
    if (!kit_) sceneObject().SetActive(false);
}

void SirenButtons::LateUpdate() {
    if (!kit_) return;
    const std::pair<engine::Image*, bool> buttons[] = {{lightsFace.get(), kit_->flashing()},
                                                       {sirenFace.get(), kit_->sounding()}};
    for (const auto& [face, on] : buttons)
        if (face) face->color = on ? ui::colour::Primary : ui::colour::Secondary;
}

void SirenButtons::Press(int button) {
    kit_->sirenOnOffMobile(button);
}

}  // namespace content
