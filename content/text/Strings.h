#pragma once
// The texts the UI shows, each in both of the game's languages: the table a translator edits.
// The UI speaks Russian on a device whose system language is Russian and English on any
// other, chosen once a run (StartGetLang); scene builders write labels through Say, so one
// table holds every word a player reads, and a label made from a phrase keeps both its texts
// (SetLang). The UI font has Latin and Cyrillic letters only: no typographic dots or arrows.
#include <string>
#include <string_view>

namespace content {

// One text of the UI in Russian and in English.
struct Phrase {
    std::string_view ru;
    std::string_view en;
};

enum class Language { Russian, English };

// The language of the UI in this run, chosen once from the device's system language.
Language UiLanguage();

// A text as the UI shows it: in the UI's language, and with both texts when it was said from
// a phrase (a label made from it carries both). A plain text (a name, a number) is the same
// in both languages. Reads as the shown text wherever a std::string is wanted.
class Said {
public:
    Said(std::string plain);
    Said(const char* plain) : Said(std::string(plain)) {}
    Said(std::string ru, std::string en);

    const std::string& text() const { return shown_; }
    operator const std::string&() const { return shown_; }
    bool twoTexts() const { return twoTexts_; }
    const std::string& ru() const { return ru_; }
    const std::string& en() const { return en_; }
    // Compares the shown text.
    friend bool operator==(const Said& said, std::string_view text) { return said.shown_ == text; }

private:
    std::string ru_, en_, shown_;
    bool twoTexts_;
};
// A text joined to what is said: only the shown text, a plain one.
std::string operator+(const Said& said, std::string_view more);
std::string operator+(std::string_view before, const Said& said);

// The phrase in the UI's language.
Said Say(const Phrase& phrase);
// The phrase, a space and a number ("Day 3", "День 3").
Said Say(const Phrase& phrase, int number);

namespace text {

// The garage.
inline constexpr Phrase Buy{"Купить", "Buy"};
inline constexpr Phrase Select{"Выбрать", "Select"};
inline constexpr Phrase Chosen{"Выбрана", "Chosen"};
inline constexpr Phrase Tuning{"Тюнинг", "Tuning"};
inline constexpr Phrase Play{"Играть", "Play"};
inline constexpr Phrase Download{"Скачать", "Download"};
inline constexpr Phrase Downloading{"Загрузка...", "Downloading..."};
inline constexpr Phrase DownloadFailed{"Машина не загрузилась", "The car could not be downloaded"};
inline constexpr Phrase Back{"Назад", "Back"};

// The level choice.
inline constexpr Phrase ChooseDrive{"Куда едем?", "Where to?"};
inline constexpr Phrase TestGround{"Полигон", "Test ground"};
inline constexpr Phrase OwnLevels{"Ваши уровни", "Your levels"};
inline constexpr Phrase Level{"Уровень", "Level"};
// The crash courses.
inline constexpr Phrase CrashCourses{"Краш-трассы", "Crash courses"};
inline constexpr Phrase Course{"Трасса", "Course"};
inline constexpr Phrase Levels{"Уровни", "Levels"};
// The drift levels.
inline constexpr Phrase Drift{"Дрифт", "Drift"};
inline constexpr Phrase DriftTotal{"Очки", "Points"};
inline constexpr Phrase DriftEarned{"Заработано", "Earned"};
// The bus run.
inline constexpr Phrase BusRun{"Автобус", "Bus run"};
inline constexpr Phrase RecordRun{"На рекорд", "Record run"};
inline constexpr Phrase RecordRunHint{"Езжайте как можно дальше", "Drive as far as you can"};
inline constexpr Phrase BusLevelHint{"Доберитесь до финиша", "Reach the finish"};
inline constexpr Phrase BusRecord{"Рекорд", "Record"};
inline constexpr Phrase SaveRecord{"Сохранить рекорд", "Save record"};
inline constexpr Phrase RunOver{"Заезд окончен", "Run over"};

// The tuning workshop: its menu.
inline constexpr Phrase Paint{"Покраска", "Paint"};
inline constexpr Phrase Interior{"Салон", "Interior"};
inline constexpr Phrase Wheels{"Диски", "Wheels"};
inline constexpr Phrase Suspension{"Подвеска", "Suspension"};
inline constexpr Phrase Stickers{"Наклейки", "Stickers"};
inline constexpr Phrase Tint{"Тонировка", "Tint"};
inline constexpr Phrase Plate{"Номер", "Plate"};
inline constexpr Phrase Lights{"Мигалки", "Lights"};
// Its panels.
inline constexpr Phrase BodyColour{"Цвет кузова", "Body colour"};
inline constexpr Phrase InteriorColour{"Цвет салона", "Interior colour"};
inline constexpr Phrase SecondColour{"Второй цвет", "Second colour"};
inline constexpr Phrase Metallic{"Металлик", "Metallic"};
inline constexpr Phrase RimColour{"Цвет дисков", "Rim colour"};
inline constexpr Phrase StockWheels{"Родные", "Stock"};
inline constexpr Phrase Rim{"Диск", "Rim"};
inline constexpr Phrase BonnetSticker{"Наклейка на капот", "Bonnet sticker"};
inline constexpr Phrase WindowFlag{"Флаг на стекло", "Window flag"};
inline constexpr Phrase None{"Нет", "None"};
inline constexpr Phrase Higher{"Выше", "Higher"};
inline constexpr Phrase Lower{"Ниже", "Lower"};
inline constexpr Phrase Clear{"Светлее", "Clear"};
inline constexpr Phrase Dark{"Темнее", "Dark"};
inline constexpr Phrase NoPlate{"Снять номер", "No plate"};
inline constexpr Phrase LightKit{"Мигалки и сирена", "Lights and siren"};
inline constexpr Phrase FitKit{"Установить", "Fit"};
inline constexpr Phrase RemoveKit{"Снять", "Remove"};
inline constexpr Phrase Free{"Бесплатно", "Free of charge"};

// The daily reward.
inline constexpr Phrase DailyReward{"Ежедневная награда", "Daily reward"};
inline constexpr Phrase Day{"День", "Day"};
inline constexpr Phrase Coins{"монет", "coins"};
inline constexpr Phrase NewCar{"новая машина", "a new car"};
inline constexpr Phrase Take{"Забрать", "Take"};

// The settings menu.
inline constexpr Phrase Settings{"Настройки", "Settings"};
inline constexpr Phrase Volume{"Громкость", "Volume"};
inline constexpr Phrase Graphics{"Графика", "Graphics"};
inline constexpr Phrase AnalyticsConsent{"Разрешить аналитику", "Allow analytics"};

// Notices.
inline constexpr Phrase ProgressNotSaved{"Прогресс не сохраняется", "Progress cannot be saved"};
inline constexpr Phrase Close{"Закрыть", "Close"};

// Driving.
inline constexpr Phrase Garage{"Гараж", "Garage"};
inline constexpr Phrase Gas{"Газ", "Gas"};
inline constexpr Phrase Brake{"Тормоз", "Brake"};
inline constexpr Phrase KmH{"км/ч", "km/h"};
inline constexpr Phrase DriveHint{"Стрелки или WASD: руль и педали",
                                  "Arrow keys or WASD: steer, gas and brake"};
inline constexpr Phrase ResetCar{"На колеса", "Reset"};
// The end of a level, and its pause.
inline constexpr Phrase Pause{"Пауза", "Pause"};
inline constexpr Phrase Resume{"Продолжить", "Resume"};
inline constexpr Phrase Restart{"Заново", "Restart"};
inline constexpr Phrase NextLevel{"Дальше", "Next level"};
inline constexpr Phrase LevelWon{"Уровень пройден!", "Level complete!"};
inline constexpr Phrase LevelLost{"Уровень не пройден", "Level failed"};
// The roof kit of lights on a car that has one fitted.
inline constexpr Phrase Horn{"Сигнал", "Horn"};
inline constexpr Phrase Siren{"Сирена", "Siren"};
inline constexpr Phrase Flashing{"Мигалки", "Lights"};
inline constexpr Phrase KitHint{"E R T Y: сигналы, H: сирена, Q: мигалки",
                                "E R T Y: horns, H: siren, Q: lights"};
// A crash course: the catapult's start button.
inline constexpr Phrase Launch{"Пуск", "Launch"};
// The garage's links and the notice shown while offline.
inline constexpr Phrase MoreGames{"Еще игры", "More games"};
inline constexpr Phrase RateUs{"Оценить", "Rate us"};
inline constexpr Phrase NoConnection{"Нет подключения к интернету", "No internet connection"};
// The Xtreme mode: its menu, and what a level's finish pays.
inline constexpr Phrase Xtreme{"Экстрим", "Xtreme"};
// Out of the car for a walk about the track (F does it too).
inline constexpr Phrase Walk{"Пешком", "Walk"};
inline constexpr Phrase Reward{"Награда", "Reward"};
inline constexpr Phrase NoReward{"Награда уже получена", "Reward already taken"};
// The gun mode: its garage, its arenas and the fight.
inline constexpr Phrase GunMode{"Бой с роботами", "Robot fight"};
inline constexpr Phrase Guns{"Пушки", "Guns"};
inline constexpr Phrase Rockets{"Ракеты", "Rockets"};
inline constexpr Phrase Arena{"Арена", "Arena"};
inline constexpr Phrase Fire{"Огонь", "Fire"};
inline constexpr Phrase Health{"Броня", "Armour"};
inline constexpr Phrase RobotsKilled{"Роботы", "Robots"};
inline constexpr Phrase RobotKilled{"Робот уничтожен!", "Robot destroyed!"};
inline constexpr Phrase GunHint{"WASD: езда, мышь: огонь, колесо: прицел, E и Q: ракеты",
                                "WASD: drive, mouse: fire, wheel: aim, E and Q: rockets"};
inline constexpr Phrase ArenaWon{"Арена зачищена!", "Arena cleared!"};
inline constexpr Phrase CarWrecked{"Машина уничтожена", "Your car is wrecked"};
inline constexpr Phrase NextArena{"Следующая арена", "Next arena"};
inline constexpr Phrase Damage{"Урон", "Damage"};
inline constexpr Phrase Speed{"Скорость", "Speed"};
inline constexpr Phrase Aim{"Наведение", "Homing"};

}  // namespace text
}  // namespace content
