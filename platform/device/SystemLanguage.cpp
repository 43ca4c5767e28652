/*
 * Maps a locale name to a language by cutting out its leading code, lowering its case and looking
 * it up in a table. A second table, indexed by the enum's value, gives each language its name.
 * Both lookups fall back to Unknown instead of failing.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {

using L = SystemLanguage;

// Two-letter codes (ISO 639-1), with the older and the regional codes that locales use.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
    {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
    {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
    {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
    {"iw", L::Hebrew},        {"hi", L::Hindi},         {"hu", L::Hungarian},
    {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian},
    {"it", L::Italian},       {"ja", L::Japanese},      {"ko", L::Korean},
    {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"no", L::Norwegian},
    {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
    {"sh", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},
    {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},
    {"tr", L::Turkish},       {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// Indexed by the enum's value, so the order must match SystemLanguage exactly, with Unknown last.
// The static_assert below checks the length but would not notice two names swapped.
constexpr std::string_view kNames[] = {
    "Afrikaans", "Arabic",    "Basque",        "Belarusian", "Bulgarian",  "Catalan",
    "Chinese",   "Czech",     "Danish",        "Dutch",      "English",    "Estonian",
    "Faroese",   "Finnish",   "French",        "German",     "Greek",      "Hebrew",
    "Hindi",     "Hungarian", "Icelandic",     "Indonesian", "Italian",    "Japanese",
    "Korean",    "Latvian",   "Lithuanian",    "Norwegian",  "Polish",     "Portuguese",
    "Romanian",  "Russian",   "SerboCroatian", "Slovak",     "Slovenian",  "Spanish",
    "Swedish",   "Thai",      "Turkish",       "Ukrainian",  "Vietnamese", "Unknown",
};
static_assert(std::size(kNames) == static_cast<size_t>(SystemLanguage::Unknown) + 1);

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // For "pt-BR" the cut falls at 2 and leaves "pt". Without a separator, end is npos and substr
    // keeps the whole name.
    size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole code must match: "C" becomes "c", which is not in the table, and an empty locale
    // matches nothing either.
    for (const auto& [key, language] : kCodes)
        if (key == code) return language;
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge size_t, so this one bound catches values outside the enum
    // on both sides, and they are named "Unknown".
    auto i = static_cast<size_t>(language);
    return i < std::size(kNames) ? kNames[i] : kNames[std::size(kNames) - 1];
}

}  // namespace engine
