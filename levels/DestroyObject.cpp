#include "levels/DestroyObject.h"

#include "platform/core/Objects.h"

void DestroyObject::Start() {
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()),
                    static_cast<float>(DestroyTime));
}
