#include "profile/CheckTime.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Prefs.h"
#include "profile/HttpDate.h"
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

    // The frame waits for the answer, but never longer than the limit.
    const double limit = std::isfinite(timeLimit) ? std::clamp(timeLimit, 0.001f, 3600.0f) : 5.0;
    const auto response = engine::WebRequest::Get(ServerAddress())
                              .SetTimeout(std::chrono::milliseconds(std::lround(limit * 1000)))
                              .Send();
    if (response.isNetworkError() || response.isHttpError()) return;
    const auto header = response.GetResponseHeader("Date");
    if (!header) return;
    const auto seconds = HttpDate::Parse(*header);
    if (!seconds) return;
    if (const auto day = HttpDate::LocalDayOfYear(*seconds)) SetData(*day);
}

void CheckTime::SetData(int day) {
    const int last = engine::Prefs::GetInt(kLastDay, 0);
    if (day == last) return;  // today's prize has been given
    PanelRewardDay->SetActive(true);

    int n = 0;
    if (day - 1 == last) {  // the previous prize was yesterday
        n = std::max(0, engine::Prefs::GetInt(kSeries, 0));
        engine::Prefs::SetInt(kSeries, n == INT_MAX ? n : n + 1);
    } else {
        engine::Prefs::SetInt(kSeries, 1);
    }
    engine::Prefs::SetInt(kLastDay, day);

    SetContentUI(n);
    getPrize(n);
    engine::Log("Day " + std::to_string(day));
    engine::Log("Day series " + std::to_string(n));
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

void CheckTime::getPrize(int n) {
    SaveManager& profile = *SaveManager::instance;
    if (!prizeDay.empty()) {
        const glm::ivec2 prize = prizeDay[std::min<size_t>(std::max(n, 0), prizeDay.size() - 1)];
        if (prize.x == 1) {
            profile.openCars.at(prize.y) = true;
        } else if (prize.x == 0) {
            profile.money = AddWrapped(profile.money, prize.y);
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
}
