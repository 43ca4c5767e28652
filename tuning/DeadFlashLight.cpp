/*
 * Contact destroys the whole scene object, not just this component.
 */
#include "tuning/DeadFlashLight.h"

#include "platform/core/Objects.h"

void DeadFlashLight::OnTriggerEnter(engine::Collider&) {
    engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
}
