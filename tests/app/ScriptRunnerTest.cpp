#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "profile/PlayerDataJson.h"
#include "tests/app/ScriptTestGame.h"

using engine::Time;

namespace {

// A script may have several lines. Its report starts with the number of the line that stopped it,
// then repeats that line and gives the reason.
struct Case {
    const char* script;
    const char* report;  // what stderr says, after "test.script:"
};

// Each script ends with the outcome and the one report line its case gives.
void ExpectReports(ScriptTestGame& g, const std::vector<Case>& cases, int outcome) {
    // The cases share one game, so what one of them changes is still there for the next. The
    // comparison of err is exact: a second report, or one left from the case before, fails it.
    for (const auto& c : cases) {
        EXPECT_EQ(g.Run(c.script), outcome) << c.script;
        EXPECT_EQ(g.err.str(), std::string("test.script:") + c.report + "\n") << c.script;
    }
}

// A behaviour that rings once, a set time of game time after it starts.
class Alarm : public engine::Behaviour {
public:
    // Set after AddComponent and read in Start, which runs with the first frame; a value set later
    // than that has no effect on the delay.
    float after = 0;
    int rings = 0;
    // Invoke finds the method by this name, so the two strings have to match.
    Alarm() { Invokable("Ring", &Alarm::Ring); }
    void Start() override { Invoke("Ring", after); }
    void Ring() { ++rings; }
};

// Writes down the keys and axis the game reads in each frame.
class InputProbe : public engine::Behaviour {
public:
    // One entry per frame. In the frame a key goes down it counts as held too, so that entry reads
    // "Space down Space held Horizontal ..." with the axis to six decimals.
    std::vector<std::string> seen;
    void Update() override {
        std::string frame;
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) frame += "Space down ";
        if (engine::Input::GetKey(engine::KeyCode::Space)) frame += "Space held ";
        if (engine::Input::GetKeyUp(engine::KeyCode::Space)) frame += "Space up ";
        frame += "Horizontal " + std::to_string(engine::Input::GetAxis("Horizontal"));
        seen.push_back(frame);
    }
};

}  // namespace

// The game records an event for each change a control reports, so the list below shows both what
// arrived and what was left out.
TEST(ScriptRunner, PlaysEveryControlAsAPlayerWould) {
    ScriptTestGame g;
    EXPECT_EQ(g.Run("expect-text Canvas/Money 1000\n"
                    "click Canvas/Buy\n"
                    "expect-text Canvas/Money 900\n"
                    "slider Canvas/Volume 3\n"
                    "slider Canvas/Volume 25\n"  // clamped to the top of the range
                    "toggle Canvas/Sound off\n"
                    "toggle Canvas/Sound off\n"  // no change, no event
                    "type \"Canvas/Player Name\" Road Runner 2000\n"
                    "expect-text \"Canvas/Player Name\" Road Run\n"  // the field's limit
                    "colour Canvas/Paint 1 0.5 0 1\n"
                    "hold Canvas/Gas down\n"
                    "frames 1\n"
                    "hold Canvas/Gas up\n"
                    "hold Canvas/Gas up\n"),  // not held any more: nothing
              ScriptRunner::kPassed)
        << g.err.str();
    // The second "toggle off" and the second "hold up" left no entry, and the slider value 25
    // arrived as 10. Typing gives two events, the changed text and the end of editing, both with
    // the 16 characters already cut to the field's 8.
    EXPECT_EQ(g.events,
              (std::vector<std::string>{"Buy", "Volume 3.000000", "Volume 10.000000", "Sound off",
                                        "Name Road Run", "Name done Road Run", "Paint 1 0.5 0 1",
                                        "Gas down", "Gas up"}));
    EXPECT_EQ(g.err.str(), "");
}

TEST(ScriptRunner, RefusesAControlThatCannotTakeTheActionAndChangesNothing) {
    ScriptTestGame g;
    // Arguments with a fixed count are taken from the end of the line and the path is what
    // remains, so "click Canvas/Sold Out" needs no quotes. With one channel missing, the last four
    // words are "Canvas/Paint 1 0 0" and the path itself lands in R. For "type" the free text
    // comes last, so there the path ends at the first space. 1e39 is refused because the largest
    // float is about 3.4e38.
    ExpectReports(
        g,
        {
            {"click Canvas/Sold Out",
             "1: click Canvas/Sold Out: Canvas/Sold Out is not interactable"},
            {"click Canvas/Panel/Close",
             "1: click Canvas/Panel/Close: Canvas/Panel/Close is inactive"},
            {"click Canvas/Switched Off",
             "1: click Canvas/Switched Off: Canvas/Switched Off: its Button is disabled"},
            {"click Canvas/Money", "1: click Canvas/Money: Canvas/Money has no Button"},
            {"slider Canvas/Sound 1", "1: slider Canvas/Sound 1: Canvas/Sound has no Slider"},
            {"toggle Canvas/Sound maybe",
             "1: toggle Canvas/Sound maybe: expected on|off, not \"maybe\" (usage: "
             "toggle PATH on|off)"},
            {"slider Canvas/Volume nan",
             "1: slider Canvas/Volume nan: VALUE must be a number, not \"nan\" (usage: "
             "slider PATH VALUE)"},
            {"slider Canvas/Volume 1e39",
             "1: slider Canvas/Volume 1e39: VALUE is beyond the range of a float: "
             "\"1e39\" (usage: slider PATH VALUE)"},
            {"colour Canvas/Money 1 0 0 1",
             "1: colour Canvas/Money 1 0 0 1: Canvas/Money has no ColorPicker"},
            {"colour Canvas/Paint 1 0 0",  // one channel short
             "1: colour Canvas/Paint 1 0 0: R must be a number, not \"Canvas/Paint\" "
             "(usage: colour PATH R G B A)"},
            {"type Canvas/Player Name Bob",  // a PATH before TEXT is quoted for spaces
             "1: type Canvas/Player Name Bob: no object \"Player\" under Canvas"},
            {"hold Canvas/Gas down\nhold Canvas/Gas down",
             "2: hold Canvas/Gas down: Canvas/Gas is held already"},
        },
        ScriptRunner::kScriptError);
    // The one event comes from the first line of the last case, which is valid; none of the
    // refused lines reached a control.
    EXPECT_EQ(g.events, std::vector<std::string>{"Gas down"});
}

TEST(ScriptRunner, FindsObjectsByPathFromTheRootDown) {
    ScriptTestGame g;
    // A profile, kept across loads, is a root of its own.
    g.game.CreateProfile();
    // The run ends at its second line, because the sold-out button refuses the click. The lines
    // after it are not played, so the scene does not change and the next run can play them again.
    EXPECT_EQ(g.Run("click Canvas/Buy\n"  // of two siblings named Buy, the first
                    "click \"Canvas/Sold Out\" \n"
                    "expect Canvas/Panel/Close inactive\n"  // inactive ones are found too
                    "expect Profile active\n"
                    "click Canvas/Play\n"
                    "frames 1\n"
                    "expect-scene 1\n"
                    "expect-text Level/Finish Finish!\n"
                    "expect Profile active\n"),
              ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(),
              "test.script:2: click \"Canvas/Sold Out\": Canvas/Sold Out is not interactable\n");
    EXPECT_EQ(g.events, std::vector<std::string>{"Buy"});

    // The click on Play only asks for the level; the load needs the frame that follows before
    // expect-scene can see it. The profile has to be found in both scenes.
    EXPECT_EQ(g.Run("click Canvas/Play\n"
                    "frames 1\n"
                    "expect-scene 1\n"
                    "expect-text Level/Finish Finish!\n"
                    "expect Profile active\n"),
              ScriptRunner::kPassed)
        << g.err.str();
    // The level is now loaded, so Canvas is gone as a root. A doubled or trailing slash is
    // reported as an empty name and is not skipped over.
    ExpectReports(g,
                  {
                      {"click Canvas/Buy", "1: click Canvas/Buy: no root object \"Canvas\""},
                      {"expect Level/Start active",
                       "1: expect Level/Start active: no object \"Start\" under Level"},
                      {"expect Level//Finish active",
                       "1: expect Level//Finish active: an empty name in the path "
                       "\"Level//Finish\""},
                      {"expect Level/ active",
                       "1: expect Level/ active: an empty name in the path \"Level/\""},
                  },
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, StopsAtTheFirstFailedExpectationSayingWhatItFound) {
    ScriptTestGame g;
    // The expect-profile cases need a loaded profile; without one they would end as script errors
    // and not as failed expectations.
    g.game.CreateProfile();
    ExpectReports(
        g,
        {
            {"expect Canvas/Panel active", "1: expect Canvas/Panel active: found inactive"},
            {"expect Canvas/Panel/Close active",  // its parent is off
             "1: expect Canvas/Panel/Close active: found inactive"},
            {"expect Canvas/Buy inactive", "1: expect Canvas/Buy inactive: found active"},
            {"# the money\n\nexpect-text Canvas/Money 5000",
             "3: expect-text Canvas/Money 5000: found \"1000\""},
            {"expect-text Canvas/Money \"1000 \"",
             "1: expect-text Canvas/Money \"1000 \": found \"1000\""},
            {"expect-scene 1", "1: expect-scene 1: found 0"},
            {"expect-profile money 1000", "1: expect-profile money 1000: found 0"},
            {"expect-profile openCars[1] true", "1: expect-profile openCars[1] true: found false"},
            {"expect-profile openCars[12] true",
             "1: expect-profile openCars[12] true: found no entry 12: openCars holds 12"},
            {"expect-profile newPlayerName \"Hello\"",
             "1: expect-profile newPlayerName \"Hello\": found \"Hello!\""},
            {"expect-profile nCars \"0\"", "1: expect-profile nCars \"0\": found 0"},
        },
        ScriptRunner::kFailed);

    // What comes after a failed line does not run.
    EXPECT_EQ(g.Run("expect-scene 3\nclick Canvas/Buy"), ScriptRunner::kFailed);
    // The click stood on the line after the failed one, so an entry here would mean that the run
    // had gone on.
    EXPECT_TRUE(g.events.empty());
}

TEST(ScriptRunner, ComparesProfileFieldsByValue) {
    ScriptTestGame g;
    auto profile = g.game.CreateProfile();
    profile->money = 4000;
    // Both 0.3 and 0.30000001 in the script below round to this float, so the comparison has to be
    // made in float. Compared as doubles, at least one of them would differ.
    profile->ColorAutoR[2] = 0.3f;
    profile->newPlayerName = "Road Runner";
    // The run must get past eight lines to fail on the ninth, so the expected report also proves
    // that the first eight hold. Field names are case-sensitive: OpenCars has five entries here,
    // while openCars is a separate field. The array is written as JSON, and text may stand with or
    // without quotes.
    EXPECT_EQ(g.Run("expect-profile money 4000\n"
                    "expect-profile money 4000.0\n"
                    "expect-profile openCars[0] true\n"
                    "expect-profile ColorAutoR[2] 0.3\n"
                    "expect-profile ColorAutoR[2] 0.30000001\n"  // the same float
                    "expect-profile newPlayerName Road Runner\n"
                    "expect-profile newPlayerName \"Road Runner\"\n"
                    "expect-profile OpenCars [true, false, false, false, false]\n"
                    "expect-profile numbers[0] 0\n"),
              ScriptRunner::kFailed);
    // Plates are text: "0" is not the number 0.
    EXPECT_EQ(g.err.str(), "test.script:9: expect-profile numbers[0] 0: found \"0\"\n");
    EXPECT_EQ(g.Run("expect-profile numbers[0] \"0\""), ScriptRunner::kPassed) << g.err.str();

    // These lines are wrong whatever the profile holds: an unknown field, an index on a plain
    // value, or an index that is not a whole number. That makes them script errors, unlike an
    // index past the end of a real array.
    ExpectReports(g,
                  {
                      {"expect-profile mony 4000",
                       "1: expect-profile mony 4000: the profile has no field \"mony\""},
                      {"expect-profile money[0] 4000",
                       "1: expect-profile money[0] 4000: \"money\" is not an array: it holds "
                       "4000"},
                      {"expect-profile openCars[x] true",
                       "1: expect-profile openCars[x] true: FIELD[INDEX] takes a whole number "
                       "from 0 as its index, not \"openCars[x]\" (usage: expect-profile "
                       "FIELD[INDEX] VALUE)"},
                      {"expect-profile openCars[1 true",
                       "1: expect-profile openCars[1 true: FIELD[INDEX] takes a whole number "
                       "from 0 as its index, not \"openCars[1\" (usage: expect-profile "
                       "FIELD[INDEX] VALUE)"},
                  },
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, PrintsTheProfileAsOneLineOfJson) {
    ScriptTestGame g;
    EXPECT_EQ(g.Run("profile"), ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(),
              "test.script:1: profile: there is no profile: no SaveManager has loaded one\n");

    auto profile = g.game.CreateProfile();
    profile->money = 1234;
    EXPECT_EQ(g.Run("profile"), ScriptRunner::kPassed);
    const std::string printed = g.out.str();
    // The first line break must be the last character, which rules out JSON spread over several
    // lines as well as a missing line end.
    ASSERT_EQ(printed.find('\n'), printed.size() - 1) << printed;
    // The text is parsed before comparing, so spacing in the printed line does not matter.
    EXPECT_EQ(nlohmann::ordered_json::parse(printed), PlayerDataJson::ToJson(profile->ToRecord()));
}

TEST(ScriptRunner, TreePrintsTheActiveObjectsWithTheirPaths) {
    ScriptTestGame g;
    // Starting at an inactive object prints nothing, but it is no error and the run goes on to the
    // full tree.
    EXPECT_EQ(g.Run("tree Canvas/Panel\n"  // inactive: nothing
                    "tree\n"),
              ScriptRunner::kPassed);
    // Panel and its child are left out as inactive. "Switched Off" stays, since only its Button
    // component is disabled and not the object. The two siblings named Buy print the same path,
    // although a click reaches only the first.
    EXPECT_EQ(g.out.str(),
              "Canvas\nCanvas/Money\nCanvas/Buy\nCanvas/Buy\nCanvas/Sold Out\n"
              "Canvas/Switched Off\nCanvas/Volume\nCanvas/Sound\nCanvas/Player Name\n"
              "Canvas/Paint\nCanvas/Gas\nCanvas/Play\nCanvas/Broken\nCanvas/Sign\n");

    // Given a path, the tree starts with that object itself, and the paths below it still begin at
    // the root.
    EXPECT_EQ(g.Run("click Canvas/Play\nframes 1\ntree Level"), ScriptRunner::kPassed);
    EXPECT_EQ(g.out.str(), "Level\nLevel/Finish\n");
}

TEST(ScriptRunner, RunsFramesOfASixtiethOfASecond) {
    ScriptTestGame g;
    // The counter belongs to the engine and not to this run, so the test compares the difference.
    const auto frames = Time::frameCount;
    EXPECT_EQ(g.Run("frames 0\nframes 3"), ScriptRunner::kPassed);
    EXPECT_EQ(Time::frameCount - frames, 3u);
    // Three frames of 1/60 s make 0.05 s. Game time and real time agree because the time scale is
    // 1 and the clock moves only with the frames.
    EXPECT_FLOAT_EQ(Time::time, 3.0f / 60);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 3.0 / 60);  // on the manual clock

    // A count is not rounded or cut to fit: 2.5 is refused, and so are a negative number, a
    // missing one and a second one.
    ExpectReports(g,
                  {
                      {"frames -1",
                       "1: frames -1: N must be a whole number from 0, not \"-1\" "
                       "(usage: frames N)"},
                      {"frames 2.5",
                       "1: frames 2.5: N must be a whole number from 0, not \"2.5\" "
                       "(usage: frames N)"},
                      {"frames", "1: frames: missing N (usage: frames N)"},
                      {"frames 1 2",
                       "1: frames 1 2: unexpected \"2\" at the end of the line "
                       "(usage: frames N)"},
                  },
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, SecondsRunWholeFramesOfGameTimeAtTheTimeScale) {
    ScriptTestGame g;
    const struct {
        float scale;
        const char* seconds;
        uint64_t frames;
    } cases[] = {{1, "0.5", 30}, {1, "0.01", 1}, {0.5f, "1", 120}, {2, "1", 30}, {1, "0", 0}};
    // The frames needed are the seconds divided by scale/60, rounded up: 0.5 s at scale 1 takes 30
    // frames, 1 s at scale 0.5 takes 120, and 0.01 s is 0.6 of a frame and takes 1. Rounding
    // errors in the summed time must not add a 31st frame to the first case.
    for (const auto& c : cases) {
        Time::timeScale = c.scale;
        // Both clocks run on from case to case, so their values are taken again before each run.
        const auto frames = Time::frameCount;
        const float time = Time::time;
        EXPECT_EQ(g.Run(std::string("seconds ") + c.seconds), ScriptRunner::kPassed);
        EXPECT_EQ(Time::frameCount - frames, c.frames) << c.seconds << " at " << c.scale;
        // Whole frames may overshoot: 0.01 s asked for becomes about 0.0167 s, which is within the
        // one frame allowed.
        EXPECT_NEAR(Time::time - time, std::stof(c.seconds), 1.0f / 60) << c.seconds;
    }

    // A delay of game time is over exactly when the seconds that make it up have passed.
    Time::timeScale = 1;
    auto alarm = g.game.world.Create("Alarm")->AddComponent<Alarm>();
    alarm->after = 0.5f;
    // The first frame runs Start and sets the delay. Then 0.45 s are 27 frames, and the 0.05 s of
    // the next run are 3 more, so the ring is due on the 30th frame after the start, at 0.5 s.
    EXPECT_EQ(g.Run("frames 1\nseconds 0.45"), ScriptRunner::kPassed);  // started, 0.45 on
    EXPECT_EQ(alarm->rings, 0);
    EXPECT_EQ(g.Run("seconds 0.05"), ScriptRunner::kPassed);
    EXPECT_EQ(alarm->rings, 1);
}

TEST(ScriptRunner, SecondsAtATimeScaleOfZeroIsAnErrorNotAHang) {
    ScriptTestGame g;
    // With a scale of 0 a frame adds no game time, so a loop waiting for a second to pass would
    // never end.
    Time::timeScale = 0;
    EXPECT_EQ(g.Run("seconds 1"), ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(),
              "test.script:1: seconds 1: the time scale is 0: game time does not pass\n");

    // The game pausing half way stops the run too.
    Time::timeScale = 1;
    struct Pauser : engine::Behaviour {
        int frames = 0;
        void Update() override {
            // Frame 15 is at 15/60 = 0.25 s, the time named in the report. The scale therefore has
            // to be looked at again during the run and not only before it.
            if (++frames == 15) Time::timeScale = 0;
        }
    };
    g.game.world.Create("Pauser")->AddComponent<Pauser>();
    EXPECT_EQ(g.Run("seconds 1"), ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(),
              "test.script:1: seconds 1: the time scale is 0 after 0.25 s: game time does not "
              "pass\n");
    // The scale is still 0 from the pause, yet the report is about the negative number: the
    // argument is checked before the clock.
    EXPECT_EQ(g.Run("seconds -1"), ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(), "test.script:1: seconds -1: S must not be below 0 (usage: seconds S)\n");
}

TEST(ScriptRunner, KeysAndAxesReachTheGameFromTheNextFrame) {
    ScriptTestGame g;
    auto probe = g.game.world.Create("Probe")->AddComponent<InputProbe>();
    // Key names ignore case, as "space" and "Space" mean the same key. A press reads as down in
    // one frame and as held from then on, while an axis keeps its value until another line sets
    // it.
    EXPECT_EQ(g.Run("key space down\n"
                    "axis Horizontal -0.5\n"
                    "frames 2\n"
                    "key Space up\n"
                    "frames 1\n"),
              ScriptRunner::kPassed)
        << g.err.str();
    // In the third frame the key is up and no longer held, but the axis still reads -0.5, as
    // nothing has set it back.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"Space down Space held Horizontal -0.500000",
                                                     "Space held Horizontal -0.500000",
                                                     "Space up Horizontal -0.500000"}));
    // The value is the last word, so the axis name "Mouse X" needs no quotes.
    EXPECT_EQ(g.Run("axis Mouse X 2\nframes 1"), ScriptRunner::kPassed) << g.err.str();
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 2.0f);

    // In "key Space" the only word is taken as the state, which is why the report complains of
    // "Space" where down or up should stand.
    ExpectReports(g,
                  {
                      {"key Spacebar down", "1: key Spacebar down: no key is called \"Spacebar\""},
                      {"key Space",
                       "1: key Space: expected down|up, not \"Space\" (usage: key "
                       "NAME down|up)"},
                      {"axis Sideways 1",
                       "1: axis Sideways 1: no axis is called \"Sideways\" (the axes: Horizontal, "
                       "Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)"},
                  },
                  ScriptRunner::kScriptError);
}

// Throws from Update in its third frame.
class ThirdFrameFault : public engine::Behaviour {
public:
    int frames = 0;
    void Update() override {
        if (++frames == 3) throw std::out_of_range("no wheel 6");
    }
};

TEST(ScriptRunner, ALoggedErrorFailsTheRunUnlessTheScriptAllowedIt) {
    ScriptTestGame g;
    ExpectReports(g,
                  {{"click Canvas/Broken\nclick Canvas/Buy",
                    "1: click Canvas/Broken: an error was logged: Broken: engine::Button.onClick: "
                    "no car 12"},
                   {"allow-error no car 13\nclick Canvas/Broken",
                    "2: click Canvas/Broken: an error was logged: Broken: engine::Button.onClick: "
                    "no car 12"}},
                  ScriptRunner::kFailed);
    EXPECT_TRUE(g.events.empty());  // the run stopped at the error

    EXPECT_EQ(g.Run("allow-error no car 12\nclick Canvas/Broken\nclick Canvas/Buy"),
              ScriptRunner::kPassed)
        << g.err.str();
    EXPECT_EQ(g.events, std::vector<std::string>{"Buy"});
    // Allowed in one run is not allowed in the next.
    EXPECT_EQ(g.Run("click Canvas/Broken"), ScriptRunner::kFailed);

    // An error in a frame stops the frames at once; information in the log does not.
    auto fault = g.game.world.Create("Wheels")->AddComponent<ThirdFrameFault>();
    engine::Log("Day 3");
    EXPECT_EQ(g.Run("frames 10\nclick Canvas/Buy"), ScriptRunner::kFailed);
    EXPECT_EQ(g.err.str(),
              "test.script:1: frames 10: an error was logged: Wheels: ThirdFrameFault.Update: no "
              "wheel 6\n");
    EXPECT_EQ(fault->frames, 3);
}

TEST(ScriptRunner, ExpectsTheMaterialsColoursAndPlacesOfObjects) {
    ScriptTestGame g;
    // The number after the path is the material slot, counted from 0. The last line compares all
    // three coordinates of the position.
    EXPECT_EQ(g.Run("expect-material Canvas/Sign 0 Sign paint\n"
                    "expect-colour Canvas/Sign 0 1 0.5 0 1\n"
                    "expect-float Canvas/Sign 0 _Glossiness 0.7\n"
                    "expect-position Canvas/Sign 0.5 -0.04 2\n"),
              ScriptRunner::kPassed)
        << g.err.str();
    // These lines ask a proper question and get another answer, so they fail as expectations. That
    // includes a material without the named property and slot 1, which exists but holds nothing.
    ExpectReports(g,
                  {{"expect-material Canvas/Sign 0 Trim",
                    "1: expect-material Canvas/Sign 0 Trim: "
                    "found \"Sign paint\""},
                   {"expect-colour Canvas/Sign 0 1 0.5 0.1 1",
                    "1: expect-colour Canvas/Sign 0 1 0.5 0.1 1: found 1 0.5 0 1"},
                   {"expect-float Canvas/Sign 0 _Glossiness 0.5",
                    "1: expect-float Canvas/Sign 0 _Glossiness 0.5: found 0.7"},
                   {"expect-float Canvas/Sign 0 _Metallic 0",
                    "1: expect-float Canvas/Sign 0 _Metallic 0: \"Sign paint\" has no _Metallic"},
                   {"expect-position Canvas/Sign 0.5 0 2",
                    "1: expect-position Canvas/Sign 0.5 0 2: found 0.5 -0.04 2"},
                   {"expect-material Canvas/Sign 1 Trim",
                    "1: expect-material Canvas/Sign 1 Trim: slot 1 is empty"}},
                  ScriptRunner::kFailed);
    // Here the question itself does not fit the object: Sign has slots 0 and 1 but no slot 2, and
    // Buy has nothing that could carry a material. Both are script errors.
    ExpectReports(g,
                  {{"expect-material Canvas/Sign 2 Trim",
                    "1: expect-material Canvas/Sign 2 Trim: Canvas/Sign has 2 material slots, no "
                    "slot 2"},
                   {"expect-colour Canvas/Buy 0 1 1 1 1",
                    "1: expect-colour Canvas/Buy 0 1 1 1 1: Canvas/Buy has no Renderer"}},
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, RestartStartsTheGameAgainWithNothingHeld) {
    ScriptTestGame g;
    // The purchase brings the money to 900, and the restart must bring back the 1000 of a new
    // game. The key is pressed before the restart and never released by the script.
    EXPECT_EQ(g.Run("click Canvas/Buy\n"
                    "expect-text Canvas/Money 900\n"
                    "key Space down\n"
                    "frames 1\n"
                    "restart\n"
                    "expect-text Canvas/Money 1000\n"
                    "frames 1\n"),
              ScriptRunner::kPassed)
        << g.err.str();
    // Read after a frame of the new game, so a key carried across the restart would show here.
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));

    // Restarting is a function that the host of the runner supplies. Without one, the command
    // reports an error and does not pass silently.
    g.runner.restart = nullptr;
    ExpectReports(g, {{"restart", "1: restart: this game cannot be restarted from a script"}},
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, ScreenshotsNeedAWindow) {
    ScriptTestGame g;
    // No screenshot function is set yet, which the runner reports as having no window.
    EXPECT_EQ(g.Run("screenshot shot.png"), ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(), "test.script:1: screenshot shot.png: screenshot needs a window\n");

    std::vector<std::string> written;
    // The function returns whether the picture was written and, if not, leaves the reason in
    // error, which the runner adds to its report.
    g.runner.screenshot = [&](const std::string& path, std::string& error) {
        // The comma assigns the reason first and then yields false as the return value.
        if (path == "full disk.png") return error = "no space left on the device", false;
        written.push_back(path);
        return true;
    };
    // The path is the rest of the line, so its space needs no quotes, and it reaches the function
    // unchanged.
    EXPECT_EQ(g.Run("screenshot shots/garage start.png"), ScriptRunner::kPassed);
    EXPECT_EQ(written, std::vector<std::string>{"shots/garage start.png"});
    EXPECT_EQ(g.Run("screenshot full disk.png"), ScriptRunner::kScriptError);
    EXPECT_EQ(g.err.str(),
              "test.script:1: screenshot full disk.png: no screenshot written: no "
              "space left on the device\n");
}

TEST(ScriptRunner, ReadsLinesAsScriptsAreWritten) {
    ScriptTestGame g;
    // A byte-order mark, Windows line ends, indented comments and blank lines.
    EXPECT_EQ(g.Run("\xEF\xBB\xBF"
                    "click Canvas/Buy\r\n"
                    "   # a comment\r\n"
                    "\r\n"
                    "\tframes 1   \r\n"
                    "expect-text Canvas/Money \"9\\\"0\\\\0\""),
              ScriptRunner::kFailed);
    // The report repeats the line as written, with its quotes and escapes. Line number 5 counts
    // the comment and the blank line.
    EXPECT_EQ(g.err.str(),
              "test.script:5: expect-text Canvas/Money \"9\\\"0\\\\0\": found \"900\"\n");
    EXPECT_EQ(g.events, std::vector<std::string>{"Buy"});

    // Command names, unlike key names, are case-sensitive. Once a quote opens, it must close, and
    // only a space or the end of the line may follow it; quoted text at the end of a line must be
    // all of that text.
    ExpectReports(g,
                  {
                      {"jump Canvas/Buy", "1: jump Canvas/Buy: unknown command \"jump\""},
                      {"Click Canvas/Buy", "1: Click Canvas/Buy: unknown command \"Click\""},
                      {"click", "1: click: missing PATH (usage: click PATH)"},
                      {"type \"Canvas/Player Name",
                       "1: type \"Canvas/Player Name: no closing "
                       "quote in PATH (usage: type PATH TEXT)"},
                      {"type \"Canvas/Player Name\"x y",
                       "1: type \"Canvas/Player Name\"x y: text straight after the closing quote "
                       "of PATH (usage: type PATH TEXT)"},
                      {"expect-text Canvas/Money \"1000\" more",
                       "1: expect-text Canvas/Money \"1000\" more: more after the quoted TEXT "
                       "(usage: expect-text PATH TEXT)"},
                      {"profile now",
                       "1: profile now: unexpected \"now\" at the end of the line "
                       "(usage: profile)"},
                  },
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, AScriptThatCannotBeReadIsAScriptError) {
    ScriptTestGame g;
    // A name in the test's own folder that nothing has created, so the path is sure to be missing.
    const std::string missing = (g.game.folder / "nowhere.script").string();
    EXPECT_EQ(g.runner.RunFile(missing), ScriptRunner::kScriptError);
    // No line was reached, so the report has the path of the script but no line number.
    EXPECT_EQ(g.err.str(), missing + ": cannot read the script\n");
}

TEST(ScriptRunner, NumericExpectationsCompareAsTheLineAsks) {
    ScriptTestGame g;
    g.game.CreateProfile()->money = 4000;
    // The sign stands at 0.5 -0.04 2 with a glossiness of 0.7; the money is 4000.
    EXPECT_EQ(g.Run("expect-position Canvas/Sign = 0.5 -0.04 2\n"
                    "expect-position Canvas/Sign ~ 0.4 0 2.1 0.11\n"
                    "expect-position Canvas/Sign < 1 0 _\n"
                    "expect-position Canvas/Sign > _ _ 1.5\n"
                    "expect-world-position Canvas/Sign 0.5 -0.04 2\n"
                    "expect-float Canvas/Sign 0 _Glossiness ~ 0.75 0.05\n"
                    "expect-float Canvas/Sign 0 _Glossiness > 0.5\n"
                    "expect-profile money > 3999\n"
                    "expect-profile money = 4000\n"
                    "expect-profile money ~ 4100 100\n"
                    "expect-count Robot 0\n"),
              ScriptRunner::kPassed)
        << g.err.str();
    ExpectReports(g,
                  {{"expect-position Canvas/Sign > _ 0 _",
                    "1: expect-position Canvas/Sign > _ 0 _: found 0.5 -0.04 2"},
                   {"expect-position Canvas/Sign ~ 0.4 0 2 0.05",
                    "1: expect-position Canvas/Sign ~ 0.4 0 2 0.05: found 0.5 -0.04 2"},
                   {"expect-float Canvas/Sign 0 _Glossiness < 0.7",
                    "1: expect-float Canvas/Sign 0 _Glossiness < 0.7: found 0.7"},
                   {"expect-profile money < 4000", "1: expect-profile money < 4000: found 4000"},
                   {"expect-profile newPlayerName > 1",
                    "1: expect-profile newPlayerName > 1: found \"Hello!\""},
                   {"expect-count Robot > 0", "1: expect-count Robot > 0: found 0"}},
                  ScriptRunner::kFailed);
    ExpectReports(g,
                  {{"expect-float Canvas/Sign 0 _Glossiness ~ 0.7 -1",
                    "1: expect-float Canvas/Sign 0 _Glossiness ~ 0.7 -1: TOL must not be below 0 "
                    "(usage: expect-float PATH SLOT PROPERTY VALUE)"},
                   {"expect-count Robot > many",
                    "1: expect-count Robot > many: VALUE must be a number, not \"many\" (usage: "
                    "expect-count TAG N)"},
                   {"expect-float Canvas/Sign 0 _Glossiness ~ _ 1",
                    "1: expect-float Canvas/Sign 0 _Glossiness ~ _ 1: VALUE must be a number, not "
                    "\"_\" (usage: expect-float PATH SLOT PROPERTY VALUE)"}},
                  ScriptRunner::kScriptError);
}

TEST(ScriptRunner, ReadsTheWorldThroughTagsBodiesAndProbes) {
    ScriptTestGame g;
    EXPECT_EQ(g.Run("scene Level\n"
                    "expect-scene Level\n"
                    "expect-scene 1\n"
                    "expect-count Robot 3\n"  // one of the four is off
                    "expect Car(Clone)/Body active\n"
                    "expect-world-position #Player/Body 10 1 0\n"
                    "expect-position #Player/Body 0 1 0\n"
                    "expect-field Level Countdown.TimeLeft 2\n"
                    "expect-field Level Countdown.state ticking\n"
                    "frames 30\n"
                    "expect-speed #Player ~ 36 0.01\n"
                    "expect-world-position #Player/Body ~ 10 1 5 0.2\n"
                    "expect-field Level Countdown.TimeLeft ~ 1.5 0.01\n"),
              ScriptRunner::kPassed)
        << g.err.str();
    ExpectReports(g,
                  {{"expect-scene Menu", "1: expect-scene Menu: found \"Level\""},
                   {"expect-count Robot 4", "1: expect-count Robot 4: found 3"},
                   {"expect-field Level Countdown.state up",
                    "1: expect-field Level Countdown.state up: found \"ticking\""},
                   {"expect-speed #Player > 40", "1: expect-speed #Player > 40: found 36"}},
                  ScriptRunner::kFailed);
    ExpectReports(
        g,
        {{"scene Nowhere", "1: scene Nowhere: no scene is registered as \"Nowhere\""},
         {"expect-scene Nowhere", "1: expect-scene Nowhere: no scene is registered as \"Nowhere\""},
         {"expect #Enemy active", "1: expect #Enemy active: no active object tagged \"Enemy\""},
         {"expect #Player/Wheel active",
          "1: expect #Player/Wheel active: no object \"Wheel\" under #Player"},
         {"expect-speed Level 0", "1: expect-speed Level 0: Level has no Rigidbody"},
         {"expect-field Level Countdown.Speed 0",
          "1: expect-field Level Countdown.Speed 0: Countdown has no probe \"Speed\""},
         {"expect-field Level Timer.TimeLeft 0",
          "1: expect-field Level Timer.TimeLeft 0: Level has no Timer"},
         {"expect-field Level TimeLeft 0",
          "1: expect-field Level TimeLeft 0: a field is named Component.field, not \"TimeLeft\""}},
        ScriptRunner::kScriptError);
}

TEST(ScriptRunner, WaitUntilRunsFramesUntilTheExpectationHolds) {
    ScriptTestGame g;
    // The level comes at the end of the frame of the press, its gate 2 s of game time later.
    EXPECT_EQ(g.Run("click Canvas/Play\n"
                    "wait-until expect-text Level/Finish Finish!\n"
                    "wait-until expect Level/Gate active\n"
                    "expect-field Level Countdown.TimeLeft 0\n"
                    "wait-until expect Level/Gate active within 0\n"),  // holds: no frame
              ScriptRunner::kPassed)
        << g.err.str();
    EXPECT_NEAR(g.game.world.engine().gameTime(), 2 + ScriptRunner::kFrameSeconds,
                ScriptRunner::kFrameSeconds + 1e-9);

    ExpectReports(g,
                  {{"wait-until expect-scene 0 within 0.5",
                    "1: wait-until expect-scene 0 within 0.5: after 0.5 s: found 1"},
                   {"scene Level\nwait-until expect-field Level Countdown.TimeLeft > 5",
                    "2: wait-until expect-field Level Countdown.TimeLeft > 5: after 10 s: found "
                    "0"}},
                  ScriptRunner::kFailed);
    ExpectReports(
        g,
        {{"wait-until expect Nowhere active within 0.1",
          "1: wait-until expect Nowhere active within 0.1: after 0.1 s: no root object "
          "\"Nowhere\""},
         {"wait-until frames 3",
          "1: wait-until frames 3: wait-until waits for an expect... line, not \"frames 3\" "
          "(usage: wait-until EXPECTATION [within S])"},
         {"wait-until expect Level active within -1",
          "1: wait-until expect Level active within -1: S must not be below 0 (usage: "
          "wait-until EXPECTATION [within S])"}},
        ScriptRunner::kScriptError);
}

TEST(ScriptRunner, WaitUntilEndsInAPausedGameToo) {
    ScriptTestGame g;
    engine::Time::timeScale = 0;
    EXPECT_EQ(g.Run("wait-until expect-scene 1 within 0.5"), ScriptRunner::kFailed);
    EXPECT_EQ(g.err.str(),
              "test.script:1: wait-until expect-scene 1 within 0.5: after 0.5 s: found 0\n");
}

TEST(ScriptRunner, IncludesFilesBesideTheScript) {
    ScriptTestGame g;
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(g.game.folder / name) << text;
        return (g.game.folder / name).string();
    };
    write("open level.script", "# the level, from the menu\nclick Canvas/Play\nframes 1\n");
    write("wrong.script", "expect-scene 3\n");
    write("loop.script", "include loop.script\n");
    EXPECT_EQ(g.runner.RunFile(write("main.script", "include open level.script\nexpect-scene 1\n")),
              ScriptRunner::kPassed)
        << g.err.str();
    // A failure in an included file names that file and its line.
    EXPECT_EQ(g.runner.RunFile(write("main.script", "include wrong.script\n")),
              ScriptRunner::kFailed);
    EXPECT_EQ(g.err.str(),
              (g.game.folder / "wrong.script").string() + ":1: expect-scene 3: found 1\n");
    EXPECT_EQ(g.runner.RunFile(write("main.script", "include loop.script\n")),
              ScriptRunner::kScriptError);
    EXPECT_NE(g.err.str().find("includes nest deeper than 16"), std::string::npos) << g.err.str();
    EXPECT_EQ(g.runner.RunFile(write("main.script", "include none.script\n")),
              ScriptRunner::kScriptError);
}

TEST(ScriptRunner, SeedStartsTheGamesRandomNumbersAtTheSeed) {
    ScriptTestGame g;
    ASSERT_EQ(g.Run("seed 7"), ScriptRunner::kPassed) << g.err.str();
    const float first = engine::Random::value();
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::value(), first);
    ExpectReports(
        g,
        {{"seed 4294967296", "1: seed 4294967296: N must be at most 4294967295 (usage: seed N)"},
         {"seed -1", "1: seed -1: N must be a whole number from 0, not \"-1\" (usage: seed N)"}},
        ScriptRunner::kScriptError);
}
