#include "platform/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The four-iterator std::equal also compares lengths, so a mere prefix does not match. The casts
// are needed because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// `name` is `prefix` followed by a number first..last: the code of `base` plus its offset.
std::optional<KeyCode> InSeries(std::string_view name, std::string_view prefix, int first, int last,
                                KeyCode base) {
    // Requires at least one character after the prefix, so the digits are not empty when they
    // reach stoi.
    if (name.size() <= prefix.size() || !SameLetters(name.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // Two digits cover the largest series and keep stoi from overflowing.
    if (digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // One spelling per key: "F01" is refused, while the single digit of "Alpha0" passes.
    if (digits.size() == 2 && digits[0] == '0') return std::nullopt;
    const int n = std::stoi(std::string(digits));
    if (n < first || n > last) return std::nullopt;
    // For "F12" this is 282 + 12 - 1 = 293, which relies on the codes of a series being
    // consecutive.
    return static_cast<KeyCode>(static_cast<int>(base) + n - first);
}

struct NamedKey {
    std::string_view name;
    KeyCode code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
};

}  // namespace

std::optional<KeyCode> KeyCodeByName(std::string_view name) {
    // Letter codes equal the lowercase ASCII values, 'a' being 97. A lone "F" ends here as the
    // letter, while "F1" goes on to the series below.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
    for (const auto& key : kNamedKeys)
        if (SameLetters(name, key.name)) return key.code;
    if (auto k = InSeries(name, "Alpha", 0, 9, KeyCode::Alpha0)) return k;
    if (auto k = InSeries(name, "F", 1, 12, KeyCode::F1)) return k;
    if (auto k = InSeries(name, "Mouse", 0, kMouseButtonCount - 1, KeyCode::Mouse0)) return k;
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, char('A' + code - 'a'));
    for (const auto& named : kNamedKeys)
        if (named.code == key) return std::string(named.name);
    const auto series = [code](const char* prefix, KeyCode first, KeyCode last) {
        return code >= int(first) && code <= int(last)
                   ? prefix + std::to_string(code - int(first) + (first == KeyCode::F1 ? 1 : 0))
                   : std::string();
    };
    for (std::string name :
         {series("Alpha", KeyCode::Alpha0, KeyCode::Alpha9), series("F", KeyCode::F1, KeyCode::F12),
          series("Mouse", KeyCode::Mouse0, MouseButtonKey(kMouseButtonCount - 1))})
        if (!name.empty()) return name;
    return {};
}

}  // namespace engine
