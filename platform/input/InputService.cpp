#include "platform/input/InputService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

InputService::InputService(Engine& engine) : engine_(engine) {
    // The callback holds this, so the service must stay at its address for as long as the engine
    // may run it.
    engine_.Attach(Phase::Input, "input", [this] { Sample(); });
}

void InputService::ReportUnknownAxis(std::string_view name) {
    // The set looks up a string_view directly thanks to its std::less<> comparer; a string is
    // built only for a new name.
    if (reportedAxes_.contains(name)) return;
    reportedAxes_.emplace(name);
    Log("Input axis " + std::string(name) + " is not set up");
}

void InputService::Sample() {
    const InputSample s = source_ ? source_->Sample() : InputSample{};
    if (onSample) onSample(s);
    SampleKeys(s);
    SampleAxes(s, Time::unscaledDeltaTime);
    mousePosition_ = s.mousePosition;
    text_ = s.text;
    SampleTouches(s, engine_.realtimeSinceStartup());
}

void InputService::SampleKeys(const InputSample& s) {
    const auto before = held_;
    // A press and release between two samples still counts: the key reads as held for
    // this frame and goes up in the next.
    const auto tapped = s.keysPressed & ~s.keysHeld & ~before;
    // A tap on a free key gives held and down now; in the next sample the key is no longer in
    // keysHeld, so it leaves this set and reads as up.
    const auto now = s.keysHeld | tapped;
    // Released and pressed again between two samples while it was held: up and down.
    const auto repressed = now & before & s.keysPressed & s.keysReleased;
    // Comparing with the previous frame gives the edges; a repressed key is held in both frames,
    // so it has to be added to both sets by hand.
    down_ = (now & ~before) | repressed;
    up_ = (before & ~now) | repressed;
    held_ = now;
}

void InputService::SampleAxes(const InputSample& s, float dt) {
    // Either key of a pair counts once, so D with the right arrow still gives 1, and opposite keys
    // cancel to 0.
    auto key = [this](KeyCode a, KeyCode b) { return Held(a) || Held(b); };
    const float targets[2] = {
        float(key(KeyCode::D, KeyCode::RightArrow)) - float(key(KeyCode::A, KeyCode::LeftArrow)),
        float(key(KeyCode::W, KeyCode::UpArrow)) - float(key(KeyCode::S, KeyCode::DownArrow)),
    };
    for (int i = 0; i < 2; ++i) {
        float& v = keyAxes_[i];
        if (targets[i] != 0 && v * targets[i] < 0) v = 0;  // reversing snaps through zero
        const float step = kKeyAxisSpeed * dt;
        // The clamp stops at the target: with dt 0.1 the step is 0.3, so a held D moves the axis
        // through 0.3, 0.6 and 0.9 to 1.
        v = v < targets[i] ? std::min(v + step, targets[i]) : std::max(v - step, targets[i]);
    }
    const float derived[InputSample::kAxisCount] = {
        keyAxes_[0],
        keyAxes_[1],
        s.mouseDelta.x * kMouseAxisPerPixel,
        s.mouseDelta.y * kMouseAxisPerPixel,
        s.scrollDelta * kScrollAxisPerNotch,
    };
    // A value set by the source hides the derived one, while keyAxes_ goes on easing beneath it
    // and shows again once the source clears the axis.
    for (size_t i = 0; i < InputSample::kAxisCount; ++i)
        axes_[i] = s.axes[i] ? *s.axes[i] : derived[i];
}

void InputService::SampleTouches(const InputSample& s, double now) {
    // These fingers had their last phase shown in the previous frame; dropping them first lets a
    // reused id begin as a new touch.
    std::erase_if(fingers_, [](const TrackedFinger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_)
        f.seen = f.fresh = false;

    for (const auto& reported : s.fingers) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const TrackedFinger& f) {
            return f.touch.fingerId == reported.fingerId;
        });
        const std::optional<TouchPhase> leaving =
            reported.canceled ? std::optional(TouchPhase::Canceled)
            : reported.lifted ? std::optional(TouchPhase::Ended)
                              : std::nullopt;
        if (it == fingers_.end()) {
            Touch t;
            t.fingerId = reported.fingerId;
            t.position = reported.position;
            t.tapCount = reported.tapCount;
            t.phase = TouchPhase::Began;
            // The touch must show Began for a frame even if the finger has already left; leaving
            // is kept in endNext and becomes its phase in the next sample.
            fingers_.push_back({t, now, leaving, true, true});
            continue;
        }
        if (it->seen) continue;  // the same finger twice in one sample: the first counts
        it->seen = true;
        if (it->endNext) continue;  // a new touch with the id of one that is ending
        Touch& t = it->touch;
        t.deltaPosition = reported.position - t.position;
        t.deltaTime = float(now - it->lastReport);
        t.position = reported.position;
        t.tapCount = reported.tapCount;
        t.phase = leaving                            ? *leaving
                  : t.deltaPosition != Vector2{0, 0} ? TouchPhase::Moved
                                                     : TouchPhase::Stationary;
        it->lastReport = now;
    }
    for (auto& f : fingers_) {
        if (f.fresh || (f.seen && !f.endNext)) continue;
        // Left in the previous sample, or gone without a report of leaving (the source
        // lost it).
        f.touch.phase = f.endNext ? *f.endNext : TouchPhase::Canceled;
        f.touch.deltaPosition = {0, 0};
        f.touch.deltaTime = float(now - f.lastReport);
        f.lastReport = now;
        f.endNext.reset();
    }

    // Rebuilt in the order the fingers were first reported, so an index can point to another
    // finger once an earlier one is dropped; fingerId is what identifies it.
    touches_.clear();
    for (auto& f : fingers_)
        touches_.push_back(f.touch);
}

}  // namespace engine
