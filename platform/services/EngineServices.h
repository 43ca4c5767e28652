#pragma once
// The engine's standard services, made when an engine starts: input, graphics, audio and
// physics, always in this order, so the work they attach to each phase of the frame runs
// in one fixed order. The window backend adds its own after these.
namespace engine {

class Engine;

void AddEngineServices(Engine& engine);

}  // namespace engine
