#pragma once
// An engine with a manual clock and no window, for tests: create objects, advance time
// frame by frame, and read the log.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"

namespace engine {

class Collider;

class TestWorld {
public:
    // frameStep: the real seconds each frame of Advance takes.
    explicit TestWorld(double frameStep = 1.0 / 60.0);
    ~TestWorld();

    Engine& engine() { return *engine_; }
    ManualClock& clock() { return *clock_; }
    CaptureLogSink& log() { return *log_; }

    Ref<SceneObject> Create(std::string name, Transform* parent = nullptr) {
        return CreateObject(std::move(name), parent);
    }
    Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent) {
        return CreateObject(std::move(name), &parent->transform());
    }

    // One frame of `seconds` of real time.
    void Frame(double seconds);
    void Frame() { Frame(frameStep_); }
    // Frames of frameStep until `seconds` more have passed (the last one shorter).
    void Advance(double seconds);
    void Frames(int count);

    // A new run of the game in the same process, as after a restart: the engine and every
    // object go, shared state starts afresh, files and preferences stay; the log goes on.
    void Restart();

    // Tells the behaviours on the trigger's object that `other` entered / left it.
    void EnterTrigger(Behaviour& trigger, Collider& other);
    void ExitTrigger(Behaviour& trigger, Collider& other);

private:
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CaptureLogSink> log_;
    double frameStep_;
    double owed_ = 0;  // time asked for but not yet run, in exact arithmetic
};

}  // namespace engine
