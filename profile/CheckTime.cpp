#include "profile/CheckTime.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "profile/BAS_StaticVar.h"
#include "profile/HttpDate.h"
#include "profile/NetworkDate.h"
#include "profile/SaveManager.h"

namespace {

constexpr const char* kLastDay = "LastDayReward";
constexpr const char* kSeries = "DayReward";

// Money wraps in 32 bits, as the profile has always counted it.
int AddWrapped(int a, int b) {
    return static_cast<int>(static_cast<int64_t>(a) + b);
}

}  // namespace

std::string CheckTime::ServerAddress() const {
    const char* over = std::getenv("CRUMPLE_TIME_SERVER");
    return over && *over ? over : timeServer;
}

void CheckTime::CheckGlobalTime() {
    if (oneStart) return;
    oneStart = true;

    // The date is asked for in the background; the garage never waits for it.
    const double limit = std::isfinite(timeLimit) ? std::clamp(timeLimit, 0.001f, 3600.0f) : 5.0;
    NetworkDate::Ask(ServerAddress(), std::chrono::milliseconds(std::lround(limit * 1000)));
    if (NetworkDate::Waiting())
        StartRoutine(WhenTheDateComes());
    else
        GrantToday();
}

engine::Routine CheckTime::WhenTheDateComes() {
    co_await engine::WaitUntil{[] { return !NetworkDate::Waiting(); }};
    GrantToday();
}

void CheckTime::GrantToday() {
    const auto now = NetworkDate::Now();
    if (!now) return;  // no date from the network: no prize this visit
    if (const auto day = HttpDate::LocalDayOfYear(*now)) SetData(*day);
}

void CheckTime::SetData(int day) {
    const int last = engine::Prefs::GetInt(kLastDay, 0);
    if (day == last) return;  // today's prize has been given
    const bool yesterday = day - 1 == last;
    const int n = yesterday ? std::max(0, engine::Prefs::GetInt(kSeries, 0)) : 0;
    // A prize that cannot be granted stops the day here, before anything is stored, so it
    // waits for the next visit instead of being lost.
    CheckGrantable(n);
    PanelRewardDay->SetActive(true);

    engine::Prefs::SetInt(kSeries, !yesterday ? 1 : n == INT_MAX ? n : n + 1);
    engine::Prefs::SetInt(kLastDay, day);
    // The prize is in the file before the row is laid out: a broken row costs its look,
    // never the prize.
    getPrize(n);
    engine::Log("Day " + std::to_string(day));
    engine::Log("Day series " + std::to_string(n));
    SetContentUI(n);
}

void CheckTime::SetContentUI(int n) {
    const float w = contentElement->rect().width;
    engine::Transform& row = content->transform();
    const int days = row.childCount();
    if (days == 0) return;
    n = std::clamp(n, 0, days - 1);  // past the row's end its last day stays in view
    for (int k = 0; k <= n; ++k)
        row.GetChild(k).GetChild(3).sceneObject().SetActive(false);
    row.GetChild(n).sceneObject().GetComponent<engine::Image>()->color =
        engine::Color(1, 0.7077347f, 0, 0.6470588f);
    if (n >= 2) {
        const auto offset = content->offsetMin();
        content->SetOffsetMin({-(w * 0.5f + w * static_cast<float>(n - 1) + 22.5f), offset.y});
    }
}

const glm::ivec2* CheckTime::Prize(int n) const {
    if (prizeDay.empty()) return nullptr;
    return &prizeDay[std::min<size_t>(static_cast<size_t>(std::max(n, 0)), prizeDay.size() - 1)];
}

void CheckTime::CheckGrantable(int n) const {
    const SaveManager& profile = *SaveManager::instance;
    const glm::ivec2* prize = Prize(n);
    if (prize && prize->x == 1 &&
        (prize->y < 0 || static_cast<size_t>(prize->y) >= profile.openCars.size()))
        throw std::out_of_range("the prize of series day " + std::to_string(n) + " is car " +
                                std::to_string(prize->y) + ", which the profile's " +
                                std::to_string(profile.openCars.size()) + " cars do not include");
}

void CheckTime::getPrize(int n) {
    CheckGrantable(n);
    SaveManager& profile = *SaveManager::instance;
    if (const glm::ivec2* prize = Prize(n)) {
        if (prize->x == 1) {
            profile.openCars[static_cast<size_t>(prize->y)] = true;
        } else if (prize->x == 0) {
            profile.money = AddWrapped(profile.money, prize->y);
            ShowMoney();
        }
    }
    profile.Save();
}

void CheckTime::AddMoney() {
    SaveManager& profile = *SaveManager::instance;
    profile.money = AddWrapped(profile.money, 20000);
    profile.Save();
    ShowMoney();
}

void CheckTime::ShowMoney() {
    // A missing label must not keep the money from the file.
    if (engine::Text* label = money.get())
        label->text = std::to_string(SaveManager::instance->money);
    BAS_StaticVar::ShowMoney();  // the workshop's label too
}
