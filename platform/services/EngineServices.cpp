/*
 * Registers the standard services on the engine it is given. TestWorld calls it for each engine it
 * builds, so a restart gets fresh ones.
 */
#include "platform/services/EngineServices.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void AddEngineServices(Engine& engine) {
    engine.AddService<InputService>();
    engine.AddService<GraphicsService>();
    engine.AddService<AudioService>();
    engine.AddService<PhysicsWorld>();
}

}  // namespace engine
