/*
 * Advances trails and particle systems once per frame: the constructor attaches FrameStart to the
 * engine's Input phase, and Track fills the lists it walks. The attached callback holds this, so
 * the service must stay at one address while the engine can call it.
 */
#include "platform/graphics/GraphicsService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TrailRenderer.h"

namespace engine {

GraphicsService::GraphicsService(Engine& engine) {
    engine.Attach(Phase::Input, "graphics", [this] { FrameStart(); });
}

void GraphicsService::Track(TrailRenderer& trail) {
    if (std::none_of(trails_.begin(), trails_.end(), [&](auto& t) { return t.get() == &trail; }))
        trails_.emplace_back(trail);
}

void GraphicsService::Track(ParticleSystem& particles) {
    if (std::none_of(particles_.begin(), particles_.end(),
                     [&](auto& p) { return p.get() == &particles; }))
        particles_.emplace_back(particles);
}

void GraphicsService::FrameStart() {
    std::erase_if(trails_, [](const Ref<TrailRenderer>& t) { return !t; });
    // Index and size are read afresh on each turn, so the walk survives a Track call made during
    // Sample, which may reallocate the vector.
    for (size_t i = 0; i < trails_.size(); ++i)
        if (TrailRenderer* t = trails_[i].get()) t->Sample(Time::time);

    // Systems that stopped and have no particles left leave the list until played again.
    std::erase_if(particles_, [](const Ref<ParticleSystem>& p) { return !p || !p->IsAlive(); });
    for (size_t i = 0; i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i].get()) p->Simulate(Time::deltaTime);
}

}  // namespace engine
