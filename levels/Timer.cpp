#include "levels/Timer.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Time.h"

namespace {

// At least two digits, the sign in front: 5 reads "05", -1 reads "-01".
std::string TwoDigits(int n) {
    std::string digits = std::to_string(std::abs(n));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

void Timer::FixedUpdate() {
    TimeLeft -= engine::Time::deltaTime;
    const int minutes = static_cast<int>(std::floor(TimeLeft / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(TimeLeft, 60.0f)));
    timerText->text = TwoDigits(minutes) + " : " + TwoDigits(seconds);
    if (TimeLeft < 0) {
        TimeLeft = 0;
        timerText->text = "00:00";
        GameOverPanel->SetActive(true);
        HUDPanel->SetActive(false);
    }
}
