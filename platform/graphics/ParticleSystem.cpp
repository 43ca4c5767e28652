/*
 * Starts, feeds and ages the particles of one effect, all held in run_. Play and Emit hand the
 * system to the graphics service with Track; Simulate then ages particles, drops dead ones and,
 * while playing, turns elapsed time into new ones through Add.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

void ParticleSystem::Play() {
    run_->playing = true;
    run_->time = 0;
    run_->owed = 0;
    Engine::current().Service<GraphicsService>().Track(*this);
}

void ParticleSystem::Add(size_t count) {
    // The count is above maxParticles if that was lowered meanwhile; the room is then 0.
    const size_t room = size_t(std::max(0, maxParticles - particleCount()));
    for (size_t i = std::min(count, room); i > 0; --i)
        run_->particles.push_back({0.0f, run_->emitted++});
}

void ParticleSystem::Emit(int count) {
    Add(size_t(std::max(0, count)));
    Engine::current().Service<GraphicsService>().Track(*this);
}

void ParticleSystem::OnActivate() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDeactivate() {
    Stop();
    Clear();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Run& r = *run_;
    for (auto& p : r.particles)
        p.age += dt;
    std::erase_if(r.particles, [&](const Particle& p) { return p.age >= startLifetime; });
    if (!r.playing) return;

    const float before = r.time;
    r.time += dt;
    // Only the part of the step inside the duration counts: from 4.5 with dt 1 and duration 5,
    // half a second emits.
    const float emitting = std::max(0.0f, std::min(r.time, duration) - before);
    r.owed += double(std::max(0.0f, emissionRate)) * (loop ? dt : emitting);
    const double whole = std::floor(r.owed);
    // Taken off before Add applies the cap, so particles that find no room are dropped, not
    // postponed.
    r.owed -= whole;
    Add(size_t(whole));

    if (r.time >= duration) {
        if (loop)
            r.time = duration > 0 ? std::fmod(r.time, duration) : 0;
        else if (r.particles.empty())
            r.playing = false;  // over: nothing emitted, nothing left
    }
}

}  // namespace engine
