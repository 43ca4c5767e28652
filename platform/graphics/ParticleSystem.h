#pragma once
// A particle effect (explosions, smoke): while playing it emits emissionRate particles a
// second for `duration` seconds (again and again when looping); each particle lives
// startLifetime seconds of game time. A stopped system emits no more and lets its
// particles live out. A copy starts without particles.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // plays each time it is turned on
    float startLifetime = 5;
    float emissionRate = 10;  // particles per second
    int maxParticles = 1000;

    // Starts from the beginning of its duration; particles alive stay.
    void Play();
    void Stop() { run_->playing = false; }
    void Clear() { run_->ages.clear(); }
    // Adds `count` particles at once (up to maxParticles), playing or not.
    void Emit(int count);

    // Played and not stopped, and (when not looping) its duration or particles not over.
    bool isPlaying() const { return run_->playing; }
    bool isEmitting() const { return run_->playing && run_->time < duration; }
    // Playing or with particles left.
    bool IsAlive() const { return run_->playing || !run_->ages.empty(); }
    float time() const { return run_->time; }  // seconds into its duration
    int particleCount() const { return static_cast<int>(run_->ages.size()); }

    void OnActivate() override;
    void OnDeactivate() override;

    // Called by the engine every frame with the frame's game time.
    void Simulate(float dt);

private:
    // What is playing now; a copy starts without particles, stopped.
    struct Run {
        std::vector<float> ages;
        float time = 0;
        double owed = 0;  // fraction of a particle still to emit
        bool playing = false;
    };
    Fresh<Run> run_;
};

}  // namespace engine
