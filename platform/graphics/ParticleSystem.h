#pragma once
// A particle effect (explosions, smoke): while playing it emits emissionRate particles a
// second for `duration` seconds (again and again when looping); each particle lives
// startLifetime seconds of game time. A stopped system emits no more and lets its
// particles live out. A copy starts without particles.
//
// How a particle looks: it leaves the emitter in a direction of its own (within
// `spread` degrees of the emitter's up; 180 is every direction) at startSpeed units a
// second, falls by gravityModifier times the world's gravity, and is drawn as a round
// sprite of startSize units (the material's texture when it has one) in startColor,
// fading out over its life. Positions follow the emitter (local simulation).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        float age;      // seconds since it was emitted
        uint32_t seed;  // its own direction and spin, the same for its whole life
    };

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // plays each time it is turned on
    float startLifetime = 5;
    float emissionRate = 10;  // particles per second
    int maxParticles = 1000;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;
    float spread = 180;  // degrees around the emitter's up
    std::shared_ptr<Material> material;

    // Starts from the beginning of its duration; particles alive stay.
    void Play();
    void Stop() { run_->playing = false; }
    void Clear() { run_->particles.clear(); }
    // Adds `count` particles at once (up to maxParticles), playing or not.
    void Emit(int count);

    // Played and not stopped, and (when not looping) its duration or particles not over.
    bool isPlaying() const { return run_->playing; }
    bool isEmitting() const { return run_->playing && run_->time < duration; }
    // Playing or with particles left.
    bool IsAlive() const { return run_->playing || !run_->particles.empty(); }
    float time() const { return run_->time; }  // seconds into its duration
    int particleCount() const { return static_cast<int>(run_->particles.size()); }
    // Oldest first.
    const std::vector<Particle>& particles() const { return run_->particles; }

    void OnActivate() override;
    void OnDeactivate() override;

    // Called by the engine every frame with the frame's game time.
    void Simulate(float dt);

private:
    void Add(size_t count);

    struct Run {
        std::vector<Particle> particles;
        float time = 0;
        double owed = 0;  // fraction of a particle still to emit
        bool playing = false;
        uint32_t emitted = 0;  // particles made so far: the next one's seed
    };
    Fresh<Run> run_;
};

}  // namespace engine
