#include "gunmode/PressForAuto.h"

#include "platform/core/Objects.h"

void PressForAuto::Start() {
    transform().SetParent(nullptr, true);
    rg->SetVelocity(transform().up() * speed);
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()), 2);
}
