#include "gunmode/Explosion.h"

#include "platform/core/Objects.h"

void Explosion::At(const engine::Ref<engine::SceneObject>& effect, const engine::Transform& at) {
    engine::Destroy(engine::Instantiate(effect, at.position(), at.rotation()), kLife);
}
