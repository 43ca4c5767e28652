// A script's tap presses a control as a finger would, through the pointer routing: what
// lies on top takes the press, and the tap is refused saying what took it.
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "garage/SelectCar.h"
#include "tests/app/ScreenTestMenu.h"
#include "tests/content/SceneTestGame.h"

namespace {

struct TapCase {
    const char* control;
    int outcome;
    std::vector<std::string> events;
    const char* error;  // what the failure or error line ends with
};

}  // namespace

TEST(ScriptTap, PressesAndReleasesWhatAFingerAtTheControlsCentreWouldPress) {
    const TapCase cases[] = {
        {"Buy", ScriptRunner::kPassed, {"Buy"}, ""},
        {"Gas", ScriptRunner::kPassed, {"Gas down", "Gas up"}, ""},
        {"Sound", ScriptRunner::kPassed, {"Sound off"}, ""},
        // An image of the button's own lies over all of it: the press is still the button's.
        {"Framed", ScriptRunner::kPassed, {"Framed"}, ""},
        {"Under",
         ScriptRunner::kFailed,
         {},
         "refused: Canvas/Shade takes the press at its centre (50, 250)"},
        {"Beneath",
         ScriptRunner::kFailed,
         {},
         "refused: Canvas/Top takes the press at its centre (350, 250)"},
        {"Away",
         ScriptRunner::kScriptError,
         {},
         "Canvas/Away is off the screen: its centre (1450, 50) is outside 1280x720"},
        {"Bare", ScriptRunner::kScriptError, {}, "Canvas/Bare has no rectangle on the screen"},
        {"Sold Out", ScriptRunner::kScriptError, {}, "Canvas/Sold Out is not interactable"},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.control);
        ScreenTestMenu menu;
        const std::string line = std::string("tap Canvas/") + c.control;
        EXPECT_EQ(menu.Run(line + "\n"), c.outcome) << menu.err.str();
        EXPECT_EQ(menu.events, c.events);
        if (c.outcome != ScriptRunner::kPassed) {
            EXPECT_EQ(menu.err.str(), "test.script:1: " + line + ": " + c.error + "\n");
        }
        // Nothing of a refused press is left behind: the next tap works.
        EXPECT_EQ(menu.Run("tap Canvas/Buy\n"), ScriptRunner::kPassed) << menu.err.str();
    }
}

TEST(ScriptTap, TheGaragesDailyRewardPanelTakesThePressesUntilItIsClosed) {
    SceneTestGame game;
    std::ostringstream out, err;
    ScriptRunner runner(game.world.engine(), game.world.clock(), out, err);
    game.Open(content::BuildIndex::Garage);
    SceneTestGame::At("Canvas/Reward/Panel")->SetActive(true);  // today's prize is shown
    const auto run = [&](const char* script) {
        err.str("");
        std::istringstream in(script);
        return runner.Run(in, "reward.script");
    };

    EXPECT_EQ(run("tap Canvas/Garage/Next\n"), ScriptRunner::kFailed);
    EXPECT_EQ(err.str(),
              "reward.script:1: tap Canvas/Garage/Next: refused: Canvas/Reward/Panel/Window takes "
              "the press at its centre (1210, 360)\n");
    EXPECT_EQ(SelectCar::i, 0);

    EXPECT_EQ(run("tap Canvas/Reward/Panel/Take\n"
                  "expect Canvas/Reward/Panel inactive\n"
                  "tap Canvas/Garage/Next\n"),
              ScriptRunner::kPassed)
        << err.str();
    EXPECT_EQ(SelectCar::i, 1);
}
