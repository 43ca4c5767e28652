#include "content/levels/Speedometer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace content {

void Speedometer::LateUpdate() {
    kmh_ = 0;
    if (const engine::Ref<engine::SceneObject> car = engine::SceneObject::FindWithTag("Player"))
        if (const auto body =
                car->transform().root().sceneObject().GetComponent<engine::Rigidbody>())
            kmh_ = static_cast<int>(std::lround(glm::length(body->velocity()) * 3.6f));
    if (label) label->text = std::to_string(kmh_) + " " + unit;
}

}  // namespace content
