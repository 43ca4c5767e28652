/*
 * Today's local date is compared as text with the listed dates, once at start, so midnight passing
 * during play changes nothing until then.
 */
#include "profile/TimeOffObject.h"

#include <algorithm>
#include <ctime>

void TimeOffObject::Start() {
    if (std::find(dates.begin(), dates.end(), Today()) == dates.end()) return;
    for (auto& object : OffObj)
        object->SetActive(false);
}

std::string TimeOffObject::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}
