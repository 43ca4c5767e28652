#include "content/props/SirenButtons.h"

#include "platform/core/SceneObject.h"

namespace content {

void SirenButtons::OnActivate() {
    const engine::Ref<engine::SceneObject> car = engine::SceneObject::FindWithTag("Player");
    // A kit the profile has not fitted has switched itself off, and is not found.
    kit_ =
        car ? car->transform().root().sceneObject().GetComponentInChildren<SirenSystem>() : nullptr;
    if (!kit_) sceneObject().SetActive(false);
}

void SirenButtons::Press(int button) {
    kit_->sirenOnOffMobile(button);
}

}  // namespace content
