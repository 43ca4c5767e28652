#include "showroom/SecondColour.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "showroom/CarMaterials.h"

namespace {

std::string Key(int car) {
    return "SecondColor" + std::to_string(car);
}

// One channel, 0..1, written so that it reads back as the same float.
void Put(std::string& text, float channel) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, channel).ptr;
    if (!text.empty()) text += ' ';
    text.append(buffer, end);
}

}  // namespace

std::optional<engine::Color> SecondColour::Stored(int car) {
    const std::string key = Key(car);
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(key);
    float rgb[3];
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    bool read = true;
    for (float& channel : rgb) {
        while (at < end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, channel);
        read =
            read && error == std::errc() && std::isfinite(channel) && channel >= 0 && channel <= 1;
        if (!read) break;
        at = next;
    }
    if (read && at == end) return engine::Color{rgb[0], rgb[1], rgb[2], 1};
    engine::Log("Car " + std::to_string(car) + ": stored second colour \"" + text +
                "\" is not a colour; showing the factory one");
    return std::nullopt;
}

bool SecondColour::Store(int car, const engine::Color& colour) {
    std::string text;
    for (float channel : {colour.r, colour.g, colour.b})
        Put(text, channel);
    return engine::Prefs::SetString(Key(car), text);
}

std::optional<engine::Color> SecondColour::Worn(int car, const engine::Material& paint) {
    if (auto bought = Stored(car)) return bought;
    if (paint.HasProperty(kFactoryColor)) return paint.GetColor(kFactoryColor);
    return std::nullopt;
}
