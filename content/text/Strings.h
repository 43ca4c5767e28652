#pragma once
// The texts the UI shows, each in both of the game's languages. The UI speaks Russian on a
// device whose system language is Russian and English on any other; scene builders write
// labels through Say, so one table holds every word a player reads. The UI font has Latin
// and Cyrillic letters only: no typographic dots or arrows.
#include <string>
#include <string_view>

namespace content {

// One text of the UI in Russian and in English.
struct Phrase {
    std::string_view ru;
    std::string_view en;
};

enum class Language { Russian, English };

// The language of the UI in this run, from the device's system language.
Language UiLanguage();
// The phrase in the UI's language.
std::string Say(const Phrase& phrase);
// The phrase, a space and a number ("Day 3", "День 3").
std::string Say(const Phrase& phrase, int number);

namespace text {

// The garage.
inline constexpr Phrase Buy{"Купить", "Buy"};
inline constexpr Phrase Select{"Выбрать", "Select"};
inline constexpr Phrase Tuning{"Тюнинг", "Tuning"};
inline constexpr Phrase Play{"Играть", "Play"};
inline constexpr Phrase Download{"Скачать", "Download"};
inline constexpr Phrase Downloading{"Загрузка...", "Downloading..."};
inline constexpr Phrase Back{"Назад", "Back"};

// The level choice.
inline constexpr Phrase ChooseDrive{"Куда едем?", "Where to?"};
inline constexpr Phrase TestGround{"Полигон", "Test ground"};
inline constexpr Phrase Level{"Уровень", "Level"};

// The tuning workshop.
inline constexpr Phrase Wheels{"Диски", "Wheels"};
inline constexpr Phrase Stickers{"Наклейки", "Stickers"};

// The daily reward.
inline constexpr Phrase DailyReward{"Ежедневная награда", "Daily reward"};
inline constexpr Phrase Day{"День", "Day"};
inline constexpr Phrase Coins{"монет", "coins"};
inline constexpr Phrase NewCar{"новая машина", "a new car"};
inline constexpr Phrase Take{"Забрать", "Take"};

// Driving.
inline constexpr Phrase Garage{"Гараж", "Garage"};
inline constexpr Phrase Gas{"Газ", "Gas"};
inline constexpr Phrase Brake{"Тормоз", "Brake"};
inline constexpr Phrase DriveHint{"Стрелки или WASD: руль и педали",
                                  "Arrow keys or WASD: steer, gas and brake"};

}  // namespace text
}  // namespace content
