/*
 * Runs an engine on a hand-driven clock, so a test decides how much time passes. Advance cuts a
 * span into frames, and each frame moves the clock and ticks the engine. The clock and the log
 * sink outlive a restart; the engine does not.
 */
#include "platform/testing/TestWorld.h"

#include "platform/services/EngineServices.h"

namespace engine {

TestWorld::TestWorld(double frameStep)
    : clock_(std::make_shared<ManualClock>()),
      engine_(std::make_unique<Engine>(clock_)),
      log_(std::make_shared<CaptureLogSink>()),
      frameStep_(frameStep) {
    AddEngineServices(*engine_);
    AddLogSink(log_);
}

void TestWorld::Restart() {
    // The old engine goes before the new one is built, so the two never exist together.
    engine_.reset();
    engine_ = std::make_unique<Engine>(clock_);
    AddEngineServices(*engine_);
}

TestWorld::~TestWorld() {
    // The engine goes first, so that what it logs while shutting down is still captured.
    engine_.reset();
    RemoveLogSink(log_);
}

void TestWorld::Frame(double seconds) {
    // The clock moves first, so code run by the tick reads the new time.
    clock_->Advance(seconds);
    engine_->Tick(seconds);
}

void TestWorld::Advance(double seconds) {
    owed_ += seconds;
    // With steps of 0.02, Advance(0.05) runs 0.02, 0.02 and 0.01. The tolerance keeps a rounding
    // remainder from becoming an extra tiny frame.
    while (owed_ > 1e-9) {
        const double step = owed_ < frameStep_ ? owed_ : frameStep_;
        Frame(step);
        owed_ -= step;
    }
    owed_ = 0;
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Calls the handlers directly; the two objects need not overlap.
void TestWorld::EnterTrigger(Behaviour& trigger, Collider& other) {
    engine_->SendToBehaviours(trigger.sceneObject(), "OnTriggerEnter",
                              [&](Behaviour& b) { b.OnTriggerEnter(other); });
}

void TestWorld::ExitTrigger(Behaviour& trigger, Collider& other) {
    engine_->SendToBehaviours(trigger.sceneObject(), "OnTriggerExit",
                              [&](Behaviour& b) { b.OnTriggerExit(other); });
}

}  // namespace engine
