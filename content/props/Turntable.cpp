#include "content/props/Turntable.h"

#include "platform/core/Time.h"
#include "platform/math/Vector.h"

namespace content {

void Turntable::Update() {
    transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime, 0}, true);
}

}  // namespace content
