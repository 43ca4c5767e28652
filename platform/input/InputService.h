#pragma once
// The engine's input state: samples its source at the start of every frame and turns
// the sample into what the game reads during that frame (keys that went down or up in
// this frame, axes, touches with phases and movement). One per engine.
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/input/InputSource.h"
#include "platform/input/Touch.h"

namespace engine {

class Engine;

class InputService {
public:
    explicit InputService(Engine& engine);

    void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
    const std::shared_ptr<InputSource>& source() const { return source_; }

    // This frame's state.
    bool Held(KeyCode k) const { return Test(held_, k); }
    bool Down(KeyCode k) const { return Test(down_, k); }
    bool Up(KeyCode k) const { return Test(up_, k); }
    float Axis(InputSample::Axis axis) const { return axes_[static_cast<size_t>(axis)]; }
    const Vector2& mousePosition() const { return mousePosition_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::string& inputString() const { return text_; }

    // Logs an unknown axis name the first time it is asked for.
    void ReportUnknownAxis(std::string_view name);

    // Told of each sample as it is taken, before the frame reads it: what a session
    // recorder writes down, whatever the source.
    std::function<void(const InputSample&)> onSample;

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;

    // Axis units: "Mouse X" / "Mouse Y" per pixel of movement, "Mouse ScrollWheel" per
    // notch; keyboard axes move towards their keys' target at kKeyAxisSpeed per second.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollAxisPerNotch = 0.1f;
    static constexpr float kKeyAxisSpeed = 3.0f;

private:
    static bool Test(const std::bitset<kKeyCodeCount>& set, KeyCode k) {
        const int i = static_cast<int>(k);
        return i >= 0 && static_cast<size_t>(i) < kKeyCodeCount && set.test(static_cast<size_t>(i));
    }
    void Sample();
    void SampleKeys(const InputSample& s);
    void SampleAxes(const InputSample& s, float dt);
    void SampleTouches(const InputSample& s, double now);

    struct TrackedFinger {
        Touch touch;  // as reported this frame
        double lastReport;
        // Began and left within one sample: reported as begun now, ended next frame.
        std::optional<TouchPhase> endNext;
        bool seen;   // reported in this sample
        bool fresh;  // first reported in this sample
    };

    Engine& engine_;
    std::shared_ptr<InputSource> source_;
    std::bitset<kKeyCodeCount> held_, down_, up_;
    float axes_[InputSample::kAxisCount] = {};
    float keyAxes_[2] = {};  // smoothed keyboard Horizontal / Vertical
    Vector2 mousePosition_{0, 0};
    std::vector<TrackedFinger> fingers_;
    std::vector<Touch> touches_;
    std::string text_;
    std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace engine
