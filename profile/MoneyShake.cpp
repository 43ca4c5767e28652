#include "profile/MoneyShake.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSwings = 4;  // full swings in one shake

}  // namespace

void MoneyShake::Shake() {
    if (!rest_) {
        auto rect = GetComponent<engine::RectTransform>();
        auto label = GetComponent<engine::Text>();
        rest_ = Rest{rect ? rect->anchoredPosition : engine::Vector2{0, 0},
                     label ? label->color : engine::Color::white()};
    }
    elapsed_ = 0;
    Show(0, flash);
}

void MoneyShake::Update() {
    if (!rest_) return;
    elapsed_ += engine::Time::unscaledDeltaTime;
    if (elapsed_ >= duration) {
        Stop();
        return;
    }
    const float left = 1 - elapsed_ / duration;  // the swing dies away
    const float phase = elapsed_ / duration * kSwings * 2 * std::numbers::pi_v<float>;
    Show(amplitude * left * std::sin(phase), flash);
}

void MoneyShake::OnDeactivate() {
    Stop();
}

void MoneyShake::Show(float offset, const engine::Color& colour) {
    if (auto rect = GetComponent<engine::RectTransform>())
        rect->anchoredPosition = rest_->place + engine::Vector2{offset, 0};
    if (auto label = GetComponent<engine::Text>()) label->color = colour;
}

void MoneyShake::Stop() {
    if (!rest_) return;
    Show(0, rest_->colour);
    rest_.reset();
}
