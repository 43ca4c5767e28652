#pragma once
// The daily reward: one prize per calendar day from a table of daily prizes, with a series
// that grows on consecutive days and starts again after a missed one. The day comes from
// the "Date" header of a web server's answer, so turning the device clock on gives nothing;
// the garage never waits for it.
// It sits on the garage's reward object, which the profile shows once it is loaded.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CheckTime : public engine::Behaviour {
public:
    // The row of day elements, one child per prize day in day order; moved sideways to
    // bring the current day into view.
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::SceneObject> PanelRewardDay;    // shown when a prize is granted
    engine::Ref<engine::RectTransform> contentElement;  // a day element: its width is the step
    // Entry n is the prize of series day n: x = kind (0 money, 1 car), y = the amount of
    // money or the car index. Past the table's end its last entry is granted again.
    std::vector<glm::ivec2> prizeDay;
    engine::Ref<engine::Text> money;  // the player's money

    // Where the date is asked for; any server whose answers carry a "Date" header serves.
    // $CRUMPLE_TIME_SERVER, when set, takes its place.
    std::string timeServer = "https://www.google.com/generate_204";
    // The longest the answer may take, in seconds; after it there is no prize this time.
    // Nothing waits for it: the garage plays on meanwhile.
    float timeLimit = 5.0f;

    // Asks for the date before the garage's first frame.
    void Start() override { CheckGlobalTime(); }

    // Once per component: the day's prize if due, by the date from the network. The date is
    // asked for once a run, in the background, and the prize comes when the answer does;
    // later visits move that answer on by the real-time clock. No answer, an HTTP error or
    // no readable date: nothing happens, and the next visit asks again.
    void CheckGlobalTime();
    // day: the day of the year, 1 to 366. Grants the day's prize and saves it, then lays
    // out the row; a prize that cannot be granted stores nothing.
    void SetData(int day);
    // Marks the days of the series up to n as taken, highlights day n and scrolls it into
    // view.
    void SetContentUI(int n);
    // Grants prize n and saves the profile; a car the profile does not have throws and
    // changes nothing.
    void getPrize(int n);
    // A money button: 20000 more, saved.
    void AddMoney();

    // The server asked: the setting, or the environment's override.
    std::string ServerAddress() const;

private:
    // Waits for the answer without holding the frame, then grants today's prize.
    engine::Routine WhenTheDateComes();
    // The prize of the network's today, if due; nothing without a date.
    void GrantToday();
    // The prize of series day n (past the table's end, its last entry); null for no table.
    const glm::ivec2* Prize(int n) const;
    // Throws when prize n names a car the profile does not have.
    void CheckGrantable(int n) const;
    void ShowMoney();

    bool oneStart = false;  // the date check has run
};
