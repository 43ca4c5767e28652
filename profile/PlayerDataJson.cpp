/*
 * Turns a PlayerData_Storage into JSON and back, both ways driven by VisitPlayerDataMembers, so
 * that one member list decides names and order. Writing picks a ToJson overload by the member's
 * type, and reading picks the matching Read overload, which checks the JSON type and range before
 * it stores anything. ToText and FromText add the text layer on top of ToJson and FromJson. A
 * member that cannot be read ends in an error message in the result, not in a partly filled
 * record.
 */
#include "profile/PlayerDataJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "profile/PlayerDataMembers.h"

using nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as this float. A float's shortest text is kept
// as the double nearest to it; for the rare float that this double does not narrow back
// to, the float's exact value is kept instead.
ordered_json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    // Compares bits, not values, so that -0.0 and 0.0 count as different. For 0.1f the text is
    // "0.1", the double 0.1 narrows back to the same bits, and the JSON shows 0.1 instead of
    // 0.10000000149011612.
    if (std::bit_cast<uint32_t>(static_cast<float>(d)) != std::bit_cast<uint32_t>(f)) d = f;
    return d;
}

ordered_json ToJson(int32_t v) {
    return v;
}
ordered_json ToJson(bool v) {
    return v;
}
ordered_json ToJson(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json(nullptr);
}
template <class T>
ordered_json ToJson(const std::optional<std::vector<T>>& array) {
    if (!array) return nullptr;
    ordered_json out = ordered_json::array();
    for (const auto& item : *array) {
        if constexpr (std::is_same_v<T, float>) {
            out.push_back(FloatToJson(item));
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            out.push_back(ToJson(item));
        } else {
            out.push_back(static_cast<T>(item));
        }
    }
    return out;
}

// Reading one value; false with *error set when the JSON value has the wrong type.
bool Read(const ordered_json& j, int32_t& out, std::string& error) {
    // Must come before the signed test, because is_number_integer is true for unsigned numbers
    // too. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return error = "is beyond the range of a 32-bit integer", false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return error = "is beyond the range of a 32-bit integer", false;
        out = static_cast<int32_t>(v);
        return true;
    }
    // A number with a fraction or exponent ends here even when its value is whole: 5.0 is parsed
    // as a floating-point number.
    return error = "is not a whole number", false;
}

bool Read(const ordered_json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return error = "is not true or false", false;
    out = j.get<bool>();
    return true;
}

bool Read(const ordered_json& j, float& out, std::string& error) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return error = "is not a number", false;
        return true;
    }
    if (!j.is_number()) return error = "is not a number", false;
    double d = j.get<double>();
    // Halfway between the largest float and the next power of two: anything from there
    // on would round to infinity.
    if (!(std::fabs(d) < 0x1.ffffffp127)) return error = "is beyond the range of a float", false;
    out = static_cast<float>(d);
    return true;
}

bool Read(const ordered_json& j, std::optional<std::string>& out, std::string& error) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return error = "is not a string or null", false;
    out = j.get<std::string>();
    return true;
}

template <class T>
bool Read(const ordered_json& j, std::optional<std::vector<T>>& out, std::string& error) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_array()) return error = "is not an array or null", false;
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string why;
        bool ok;
        // std::vector<bool> packs its items and cannot hand out a bool&, so the value goes through
        // a local.
        if constexpr (std::is_same_v<T, bool>) {
            bool v = false;
            ok = Read(j[i], v, why);
            items[i] = v;
        } else {
            ok = Read(j[i], items[i], why);
        }
        // Only the first bad entry is reported. FromJson puts the member's name in front, giving a
        // line that ends, for example, in "entry 2 is not a whole number".
        if (!ok) return error = "entry " + std::to_string(i) + " " + why, false;
    }
    out = std::move(items);
    return true;
}

}  // namespace

ordered_json PlayerDataJson::ToJson(const PlayerData_Storage& record) {
    ordered_json out = ordered_json::object();
    VisitPlayerDataMembers(record, [&](std::string_view name, const auto& member) {
        // ordered_json keeps keys as they were inserted, so the visiting order becomes the output
        // order. The leading :: is needed because the class's own ToJson hides the overloads
        // above.
        out[std::string(name)] = ::ToJson(member);
    });
    return out;
}

PlayerDataResult PlayerDataJson::FromJson(const ordered_json& json) {
    PlayerDataResult result;
    if (!json.is_object()) {
        result.error = "the profile is not a JSON object";
        return result;
    }
    PlayerData_Storage record;
    std::string error;
    size_t found = 0;
    VisitPlayerDataMembers(record, [&](std::string_view name, auto& member) {
        // The visitor cannot stop the walk, so after the first error the remaining calls do
        // nothing and that error is kept.
        if (!error.empty()) return;
        auto it = json.find(std::string(name));
        if (it == json.end()) {
            error = "the member '" + std::string(name) + "' is missing";
            return;
        }
        ++found;
        std::string why;
        if (!Read(*it, member, why)) error = "the member '" + std::string(name) + "' " + why;
    });
    // Keys in an object are unique, so once every member has been found, equal counts prove there
    // is no other key. The slower search below runs only to name the first stranger.
    if (error.empty() && found != json.size()) {
        PlayerData_Storage names;
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            VisitPlayerDataMembers(
                names, [&](std::string_view name, const auto&) { known = known || name == key; });
            if (!known) {
                error = "unknown member '" + key + "'";
                break;
            }
        }
    }
    if (!error.empty()) {
        result.error = error;
        return result;
    }
    result.record = std::move(record);
    return result;
}

std::string PlayerDataJson::ToText(const PlayerData_Storage& record) {
    ordered_json json = ToJson(record);
    std::string text = "{\n";
    size_t i = 0;
    for (const auto& [key, value] : json.items()) {
        // The compact dump keeps an array on its member's line. With the replace handler, bytes
        // that are not valid UTF-8 become U+FFFD; the default handler would throw.
        text += "  " + ordered_json(key).dump() + ": " +
                value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        text += ++i < json.size() ? ",\n" : "\n";
    }
    text += "}\n";
    return text;
}

PlayerDataResult PlayerDataJson::FromText(std::string_view text) {
    ordered_json json;
    try {
        json = ordered_json::parse(text);
    } catch (const ordered_json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string what = e.what();
        // Drops the bracketed exception id and keeps the readable part with line and column. A
        // message without that mark is passed on whole.
        auto close = what.find("] ");
        PlayerDataResult result;
        result.error = close == std::string::npos ? what : what.substr(close + 2);
        return result;
    }
    return FromJson(json);
}
