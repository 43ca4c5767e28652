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

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - particleCount());
    run_->ages.insert(run_->ages.end(), static_cast<size_t>(std::clamp(count, 0, room)), 0.0f);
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
    for (auto& a : run_->ages)
        a += dt;
    std::erase_if(run_->ages, [&](float a) { return a >= startLifetime; });
    if (!run_->playing) return;

    const float before = run_->time;
    run_->time += dt;
    const float emitting = std::max(0.0f, std::min(run_->time, duration) - before);
    run_->owed += double(std::max(0.0f, emissionRate)) * (loop ? dt : emitting);
    const double whole = std::floor(run_->owed);
    run_->owed -= whole;
    const int room = std::max(0, maxParticles - particleCount());
    run_->ages.insert(run_->ages.end(), static_cast<size_t>(std::min<double>(whole, room)), 0.0f);

    if (run_->time >= duration) {
        if (loop)
            run_->time = duration > 0 ? std::fmod(run_->time, duration) : 0;
        else if (run_->ages.empty())
            run_->playing = false;  // over: nothing emitted, nothing left
    }
}

}  // namespace engine
