#pragma once
// Writes down what the player did as a script that replays headless to the same end: the
// frames between events ("frames N"), presses on the UI by control path (a press and
// release on a button or toggle is "tap", hold controls "hold ... down|up", a slider or a
// colour picker let go at its value, the text an input field's edit ended with), keys
// going down and up and the axes the input sets. It hooks where the input is sampled and
// where the pointer router hands a press to a control, so a script's taps, keys and axes
// are written as a player's are; the script runner adds the commands that act on
// controls without a press ("click", "hold", "restart" ...) as they stand.
//
// Frames are counted at each sample; a line is written so that, played back, it acts in
// the frame it acted in when recorded. A tap takes two frames to play (the press, then
// the release), so it is written to release in the frame the player let go.
//
// The script is kept in memory and written at the end of the session, in one atomic
// replacement of the file (by Save, or by the destructor when nothing saved it).
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputSample.h"

namespace engine {
class Engine;
class InputField;
class Selectable;
}  // namespace engine

class SessionRecorder {
public:
    // `file`: where the script goes; `what`: the header's words for the session ("a
    // session in the window"). The data folder is copied beside the file now, before the
    // game touches it (see StartFolder), so that the replay can start where this did.
    SessionRecorder(std::filesystem::path file, std::string what);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Hooks the engine's input and pointer router (adding the router when it has none).
    // The engine must not outlive the recorder with the hooks on it; after a restart,
    // attach the new engine.
    void Attach(engine::Engine& engine);

    // A script command acting on the game between two frames, written as it stands.
    void Command(std::string_view line);
    // The run's random numbers start from `seed` at every start (--seed): the header says
    // so, and its replay command carries it.
    void Seeded(uint32_t seed);

    // The lines recorded so far (without the header), with the frames run since the last.
    std::string Body() const;
    // Header and body; what Save writes.
    std::string Text() const;
    // Writes the file atomically; false (and why, in *error) when it cannot be written.
    bool Save(std::string* error = nullptr);

    // Where the data folder as it was at the start is kept: "<file>.start" beside the file
    // (none when the folder was empty or missing).
    static std::filesystem::path StartFolder(const std::filesystem::path& file);

private:
    void Sampled(const engine::InputSample& sample);
    void Pressed(engine::Selectable& control);
    void Released(engine::Selectable& control, bool inside);
    void EditEnded(engine::InputField& field);

    // Writes `line` to act in frame `frame` when played (0: before the first).
    void Write(long frame, std::string line);
    void CatchUp(long frame);
    // The path that finds the control again, from its tag when it sits under a copy made at
    // run time ("#Player/..."), or none (a comment line says why).
    std::optional<std::string> PathOf(const engine::Selectable& control);
    void KeepStartFolder();
    void NothingHeld();

    std::filesystem::path file_;
    std::string what_;
    std::string started_;  // UTC, as the header shows it
    std::optional<uint32_t> seed_;
    bool keptFolder_ = false;
    bool saved_ = false;

    std::vector<std::string> lines_;
    long frame_ = 0;    // samples taken: the frame running now
    long written_ = 0;  // frames the lines so far take to play

    std::bitset<engine::kKeyCodeCount> keys_;  // held as last written
    std::array<std::optional<float>, engine::InputSample::kAxisCount> axes_;
    struct Hold {
        engine::Ref<engine::Selectable> control;
        std::string path;
    };
    std::vector<Hold> holds_;  // controls pressed and not yet let go
};
