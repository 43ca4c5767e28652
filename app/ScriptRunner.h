#pragma once
// Plays the game from a script of one command per line, without a person: frames of
// 1/60 s on a manual clock, presses on the UI controls, keys and axes, and expectations
// on what the scenes show and the profile holds. The first failed expectation or script
// error ends the run with its line number, the line and what was found. A run is strict:
// an error in the engine log (a callback that threw) fails it, unless the script allowed
// that error first.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

class ScriptArgs;
class SessionRecorder;
class ScriptErrorWatch;

class ScriptRunner {
public:
    // The exit codes of a run.
    enum Outcome { kPassed = 0, kFailed = 1, kScriptError = 2 };
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Writes the current frame to a PNG file, or says why it could not.
    using Screenshot = std::function<bool(const std::string& path, std::string& error)>;
    // Ends the running game and starts it again on the same data folder, as quitting and
    // starting the game would; returns the new engine (on the same clock).
    using Restart = std::function<engine::Engine&()>;

    // Runs frames on `engine`, advancing `clock` (the engine's) by each frame, and takes
    // the engine's input. Printing commands write to `out`, failures and errors to `err`.
    ScriptRunner(engine::Engine& engine, engine::ManualClock& clock, std::ostream& out,
                 std::ostream& err);

    // Set where a window exists; empty headless, where "screenshot" is an error.
    Screenshot screenshot;
    // Set by the game; without it "restart" is an error.
    Restart restart;
    // Set when the session is recorded: told of the commands that act on the game without
    // the input (a script's taps, keys and axes reach it through the input), and attached
    // to the new engine at a restart.
    SessionRecorder* recorder = nullptr;

    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    ~ScriptRunner();

    // Plays the script; `name` begins every failure line, and files it includes are found
    // beside it. Returns an Outcome.
    int Run(std::istream& script, const std::string& name);
    int RunFile(const std::string& path);

    // The commands, one per line, for --help.
    static std::string Help();

private:
    struct Command {
        std::string_view name;
        std::string_view arguments;
        std::string_view help;
        void (ScriptRunner::*run)(ScriptArgs&);
    };
    static const Command kCommands[];
    // Why a run stopped: its outcome and the whole report line.
    struct Stop {
        int outcome;
        std::string report;
    };

    void Play(std::istream& script, const std::string& name);
    void Execute(std::string_view line);
    void Frame();
    // Fails at the first error logged since the last look that the script has not allowed.
    void CheckLog();

    void Frames(ScriptArgs& args);
    void WaitUntil(ScriptArgs& args);
    void Seconds(ScriptArgs& args);
    void Click(ScriptArgs& args);
    void Tap(ScriptArgs& args);
    void SetSlider(ScriptArgs& args);
    void SetToggle(ScriptArgs& args);
    void Type(ScriptArgs& args);
    void SetColour(ScriptArgs& args);
    void Key(ScriptArgs& args);
    void Axis(ScriptArgs& args);
    void Hold(ScriptArgs& args);
    void ExpectActive(ScriptArgs& args);
    void ExpectText(ScriptArgs& args);
    void ExpectProfile(ScriptArgs& args);
    void ExpectScene(ScriptArgs& args);
    void OpenScene(ScriptArgs& args);
    void ExpectMaterial(ScriptArgs& args);
    void ExpectColour(ScriptArgs& args);
    void ExpectFloat(ScriptArgs& args);
    void ExpectPosition(ScriptArgs& args);
    void ExpectWorldPosition(ScriptArgs& args);
    void ExpectSpeed(ScriptArgs& args);
    void ExpectCount(ScriptArgs& args);
    void ExpectField(ScriptArgs& args);
    void Include(ScriptArgs& args);
    void Seed(ScriptArgs& args);
    void AllowError(ScriptArgs& args);
    void RestartGame(ScriptArgs& args);
    void Tree(ScriptArgs& args);
    void PrintProfile(ScriptArgs& args);
    void TakeScreenshot(ScriptArgs& args);

    engine::Engine* engine_;
    engine::ManualClock& clock_;
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<engine::ScriptedInput> input_ = std::make_shared<engine::ScriptedInput>();
    std::shared_ptr<ScriptErrorWatch> errors_;
    std::vector<std::string> allowedErrors_;  // texts a logged error may hold
    std::vector<std::string> files_;          // the script, then the files it includes
};
