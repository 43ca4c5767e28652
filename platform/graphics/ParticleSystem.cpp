#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      emissionRate(other.emissionRate),
      maxParticles(other.maxParticles) {}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    owed_ = 0;
    Engine::current().Service<GraphicsService>().Track(*this);
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - particleCount());
    ages_.insert(ages_.end(), static_cast<size_t>(std::clamp(count, 0, room)), 0.0f);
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
    for (auto& a : ages_)
        a += dt;
    std::erase_if(ages_, [&](float a) { return a >= startLifetime; });
    if (!playing_) return;

    const float before = time_;
    time_ += dt;
    const float emitting = std::max(0.0f, std::min(time_, duration) - before);
    owed_ += double(std::max(0.0f, emissionRate)) * (loop ? dt : emitting);
    const double whole = std::floor(owed_);
    owed_ -= whole;
    const int room = std::max(0, maxParticles - particleCount());
    ages_.insert(ages_.end(), static_cast<size_t>(std::min<double>(whole, room)), 0.0f);

    if (time_ >= duration) {
        if (loop)
            time_ = duration > 0 ? std::fmod(time_, duration) : 0;
        else if (ages_.empty())
            playing_ = false;  // over: nothing emitted, nothing left
    }
}

}  // namespace engine
