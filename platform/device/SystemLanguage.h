#pragma once
// The languages a device can report, and how a POSIX locale name maps onto them.
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The language of a locale name such as "ru_RU.UTF-8", "uk_UA", "pt-BR" or "de@euro":
// its language code, whatever the case. "C", "POSIX", empty and unlisted codes are
// Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// "Russian", "English", ..., "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace engine
