#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <ostream>
#include <sstream>

#include "app/ProfileField.h"
#include "app/ScriptArgs.h"
#include "app/ScriptError.h"
#include "app/SessionRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/Probe.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePath.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Screen.h"
#include "platform/input/InputService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/PlayerDataJson.h"
#include "profile/SaveManager.h"

using engine::Ref;
using engine::SceneObject;

// The errors the engine logs while a script runs, from whatever thread logs them.
class ScriptErrorWatch : public engine::LogSink {
public:
    void Write(std::string_view) override {}
    void WriteEntry(engine::LogLevel level, std::string_view line) override {
        if (level != engine::LogLevel::Error) return;
        std::lock_guard lock(mutex_);
        errors_.emplace_back(line);
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(errors_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> errors_;
};

namespace {

// The object at `path` (from a root, or from a tag: "#Player/Body").
Ref<SceneObject> ObjectAt(std::string_view path) {
    std::string missing;
    Ref<SceneObject> found = engine::ScenePath::Find(path, &missing);
    if (!found) throw ScriptNotFound(missing);
    return found;
}

// The component `kind` on the object at `path`.
template <class T>
Ref<T> ControlAt(const std::string& path, const char* kind) {
    Ref<T> control = ObjectAt(path)->GetComponent<T>();
    if (!control) throw ScriptError(path + " has no " + kind);
    return control;
}

// The same, for an action that a control takes only while it is on screen and
// interactable.
template <class T>
Ref<T> UsableControlAt(const std::string& path, const char* kind) {
    Ref<T> control = ControlAt<T>(path, kind);
    // Tested from the outside in, so the message names the first obstacle: the object or a parent
    // is inactive, then the component is disabled, then it refuses interaction.
    if (!control->sceneObject().activeInHierarchy()) throw ScriptError(path + " is inactive");
    if (!control->enabled()) throw ScriptError(path + ": its " + kind + " is disabled");
    if (!control->IsInteractable()) throw ScriptError(path + " is not interactable");
    return control;
}

// Material `slot` of the renderer on the object at `path`.
std::shared_ptr<engine::Material> MaterialAt(const std::string& path, size_t slot) {
    const Ref<engine::Renderer> renderer = ControlAt<engine::Renderer>(path, "Renderer");
    const auto& materials = renderer->sharedMaterials;
    // A slot past the end is a mistake in the script, a ScriptError; an existing slot with no
    // material is a state of the game, a ScriptFailure.
    if (slot >= materials.size())
        throw ScriptError(path + " has " + std::to_string(materials.size()) +
                          " material slots, no slot " + std::to_string(slot));
    if (!materials[slot]) throw ScriptFailure("slot " + std::to_string(slot) + " is empty");
    return materials[slot];
}

// Colours are compared as the profile stores them: to a float's precision of values near 1.
bool Near(float found, float wanted) {
    // The tolerance is absolute: 0.50005 matches 0.5 and 0.5002 does not. Above 1024 neighbouring
    // floats lie more than 1e-4 apart, so there only equal values match.
    return std::abs(found - wanted) <= 1e-4f;
}

// Fails unless the numbers found meet the comparison.
void Expect(const Comparison& wanted, const std::vector<double>& found) {
    if (!wanted.Holds(found)) throw ScriptFailure(Comparison::Found(found));
}

// A position's three numbers, compared as the last words of the line ask.
void ExpectVector(ScriptArgs& args, const engine::Vector3& found) {
    Expect(args.LastComparison(3), {found.x, found.y, found.z});
}

// The last four arguments, R G B A.
engine::Color LastColour(ScriptArgs& args) {
    // Taken from the back, A first and R last, so that a path in front may hold spaces without
    // quotes; the array restores the order R, G, B, A.
    const char* const channels[] = {"R", "G", "B", "A"};
    float rgba[4];
    for (int i = 3; i >= 0; --i)
        rgba[i] = args.LastFloat(channels[i]);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void PrintTree(const SceneObject& object, std::ostream& out) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    out << engine::ScenePath::Of(object) << '\n';
    for (const engine::Transform* child : object.transform().children())
        PrintTree(child->sceneObject(), out);
}

// Looked up at each use and not kept, because a restart can put another SaveManager in its place.
const SaveManager& Profile() {
    if (!SaveManager::instance)
        throw ScriptError("there is no profile: no SaveManager has loaded one");
    return *SaveManager::instance;
}

}  // namespace

const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"frames", "N", "run N frames of 1/60 s", &ScriptRunner::Frames},
    {"seconds", "S", "run frames until S seconds of game time have passed", &ScriptRunner::Seconds},
    {"wait-until", "EXPECTATION [within S]",
     "run frames until the expect... line holds (fail after S s of game time, default 10)",
     &ScriptRunner::WaitUntil},
    {"click", "PATH", "press a button (active and interactable)", &ScriptRunner::Click},
    {"tap", "PATH", "press and release a control at its centre on the screen, as a finger",
     &ScriptRunner::Tap},
    {"slider", "PATH VALUE", "move a slider to VALUE", &ScriptRunner::SetSlider},
    {"toggle", "PATH on|off", "switch a toggle", &ScriptRunner::SetToggle},
    {"type", "PATH TEXT", "replace an input field's text and end the edit", &ScriptRunner::Type},
    {"colour", "PATH R G B A", "pick a colour on a colour picker (0..1 each)",
     &ScriptRunner::SetColour},
    {"key", "NAME down|up", "hold or release a key (A, Space, UpArrow, Mouse0...)",
     &ScriptRunner::Key},
    {"axis", "NAME VALUE", "hold an axis (Horizontal, Vertical, Mouse X...)", &ScriptRunner::Axis},
    {"hold", "PATH down|up", "press or release an on-screen hold control", &ScriptRunner::Hold},
    {"expect", "PATH active|inactive", "the object is (not) active in the scene",
     &ScriptRunner::ExpectActive},
    {"expect-text", "PATH TEXT", "a label (or an input field) shows TEXT",
     &ScriptRunner::ExpectText},
    {"expect-profile", "FIELD[INDEX] VALUE", "a profile field is VALUE (JSON, or plain text)",
     &ScriptRunner::ExpectProfile},
    {"expect-scene", "INDEX|NAME", "the active scene has build index INDEX (or the name NAME)",
     &ScriptRunner::ExpectScene},
    {"scene", "NAME", "load the scene registered as NAME now", &ScriptRunner::OpenScene},
    {"expect-material", "PATH SLOT NAME", "the object's renderer has material NAME in SLOT",
     &ScriptRunner::ExpectMaterial},
    {"expect-colour", "PATH SLOT R G B A",
     "the colour of material SLOT of the object's renderer (0..1 each)",
     &ScriptRunner::ExpectColour},
    {"expect-float", "PATH SLOT PROPERTY VALUE",
     "a float property of material SLOT of the object's renderer", &ScriptRunner::ExpectFloat},
    {"expect-position", "PATH X Y Z", "the object's position in its parent",
     &ScriptRunner::ExpectPosition},
    {"expect-world-position", "PATH X Y Z", "the object's position in the world",
     &ScriptRunner::ExpectWorldPosition},
    {"expect-speed", "PATH KMH", "the speed of the object's body in km/h",
     &ScriptRunner::ExpectSpeed},
    {"expect-count", "TAG N", "how many active objects have the tag", &ScriptRunner::ExpectCount},
    {"expect-field", "PATH Component.field VALUE",
     "a probed field of a component on the object (a number, or TEXT)", &ScriptRunner::ExpectField},
    {"include", "FILE", "play the lines of FILE (beside this script) here", &ScriptRunner::Include},
    {"seed", "N", "seed the game's random numbers with N", &ScriptRunner::Seed},
    {"allow-error", "TEXT", "from here on, a logged error holding TEXT does not fail the run",
     &ScriptRunner::AllowError},
    {"restart", "", "quit the game and start it again on the same data folder",
     &ScriptRunner::RestartGame},
    {"tree", "[PATH]", "print the active objects' paths (all, or under PATH)", &ScriptRunner::Tree},
    {"profile", "", "print the profile as JSON on one line", &ScriptRunner::PrintProfile},
    {"screenshot", "FILE", "write the frame to a PNG file (needs a window)",
     &ScriptRunner::TakeScreenshot},
};

ScriptRunner::ScriptRunner(engine::Engine& engine, engine::ManualClock& clock, std::ostream& out,
                           std::ostream& err)
    : engine_(&engine), clock_(clock), out_(out), err_(err) {
    engine_->Service<engine::InputService>().SetSource(input_);
    engine::PointerRouter::Of(*engine_);  // taps reach the UI as a finger's would
}

ScriptRunner::~ScriptRunner() = default;

std::string ScriptRunner::Help() {
    std::string text;
    for (const Command& c : kCommands) {
        std::string usage = std::string(c.name) + " " + std::string(c.arguments);
        usage.resize(std::max<size_t>(usage.size() + 1, 36), ' ');
        text += "  " + usage + std::string(c.help) + "\n";
    }
    return text +
           "Every number an expect... line ends with may be compared: VALUE or = VALUE, ~ VALUE "
           "TOL\n"
           "(within TOL), < VALUE, > VALUE; a position's X Y Z take one comparison, _ for any.\n"
           "A PATH may start at a tag: #Player/Body. An error in the engine log fails the run\n"
           "unless allow-error allowed it.\n";
}

int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        err_ << path << ": cannot read the script\n";
        return kScriptError;
    }
    return Run(file, path);
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    // Errors count from here on, and only those the script has not allowed.
    errors_ = std::make_shared<ScriptErrorWatch>();
    allowedErrors_.clear();
    files_.clear();
    engine::AddLogSink(errors_);
    int outcome = kPassed;
    try {
        Play(script, name);
    } catch (const Stop& stop) {
        outcome = stop.outcome;
        out_.flush();
        err_ << stop.report << '\n';
    }
    engine::RemoveLogSink(errors_);
    out_.flush();
    return outcome;
}

void ScriptRunner::Play(std::istream& script, const std::string& name) {
    files_.push_back(name);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a UTF-8 mark
        const std::string_view text = ScriptArgs::Trim(line);
        if (text.empty() || text.front() == '#') continue;
        int outcome = kPassed;
        std::string what;
        try {
            Execute(text);
            CheckLog();
        } catch (const Stop&) {
            throw;  // an included file's line stopped the run
        } catch (const ScriptFailure& failure) {
            outcome = kFailed;
            what = failure.what();
        } catch (const std::exception& error) {
            outcome = kScriptError;
            what = error.what();
        }
        if (outcome != kPassed)
            throw Stop{outcome, name + ':' + std::to_string(number) + ": " + std::string(text) +
                                    ": " + what};
    }
    files_.pop_back();
}

void ScriptRunner::Execute(std::string_view line) {
    ScriptArgs args(line);
    const std::string name = args.Word("a command");
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&](const Command& c) { return c.name == name; });
    if (command == std::end(kCommands))
        throw ScriptError("unknown command " + ScriptArgs::Quote(name));
    try {
        (this->*command->run)(args);
    } catch (const ScriptUsageError& e) {
        std::string usage(command->name);
        if (!command->arguments.empty()) usage += " " + std::string(command->arguments);
        throw ScriptError(std::string(e.what()) + " (usage: " + usage + ")");
    }
    // What acts on the game without the input is recorded as the script says it.
    static constexpr std::string_view kDirect[] = {"click",  "slider", "toggle",  "type",
                                                   "colour", "hold",   "restart", "seed"};
    if (recorder && std::find(std::begin(kDirect), std::end(kDirect), name) != std::end(kDirect))
        recorder->Command(line);
}

void ScriptRunner::Frame() {
    engine_->SetDeterministic(true);  // a script's runs repeat exactly, after a restart too
    clock_.Advance(kFrameSeconds);
    engine_->Tick(kFrameSeconds);
    CheckLog();
}

void ScriptRunner::CheckLog() {
    for (const std::string& error : errors_->Take()) {
        const bool allowed = std::any_of(
            allowedErrors_.begin(), allowedErrors_.end(),
            [&](const std::string& text) { return error.find(text) != std::string::npos; });
        if (!allowed) throw ScriptFailure("an error was logged: " + error);
    }
}

// ---- time --------------------------------------------------------------------------

void ScriptRunner::Frames(ScriptArgs& args) {
    const long count = args.Count("N");
    // Checked before the first frame runs, so a malformed line leaves the game as it was. A count
    // of 0 is accepted and runs nothing.
    args.End();
    for (long i = 0; i < count; ++i)
        Frame();
}

void ScriptRunner::Seconds(ScriptArgs& args) {
    const double seconds = args.Number("S");
    args.End();
    // Number lets negative values through. Thrown as a usage error, this gets the command's form
    // added by Execute.
    if (seconds < 0) throw ScriptUsageError("S must not be below 0");
    // Done when the game clock reaches the moment, as a delay of S seconds would be; at a
    // time scale of 0 it never would.
    const double start = engine_->gameTime();
    while (!engine_->Reached(start + seconds)) {
        // Tested before each frame, since the game may stop time halfway through the wait; without
        // it the loop would not end. Written as !(x > 0), it also catches a NaN.
        if (!(engine::Time::timeScale > 0)) {
            std::ostringstream when;
            // The elapsed time is named only when some has passed, which tells a game that stopped
            // during the wait from one that stood still at the start.
            if (engine_->gameTime() > start)
                when << " after " << engine_->gameTime() - start << " s";
            throw ScriptError("the time scale is 0" + when.str() + ": game time does not pass");
        }
        Frame();
    }
}

void ScriptRunner::WaitUntil(ScriptArgs& args) {
    double within = 10;
    ScriptArgs end = args;
    end.LastWord("EXPECTATION");
    if (!end.empty() && end.LastWord("S") == "within") {
        within = args.LastFloat("S");
        args.LastWord("within");
        if (within < 0) throw ScriptUsageError("S must not be below 0");
    }
    const std::string expectation = args.RestAsWritten("EXPECTATION");
    if (!expectation.starts_with("expect"))
        throw ScriptUsageError("wait-until waits for an expect... line, not " +
                               ScriptArgs::Quote(expectation));
    // Game time decides; while the time scale holds it at 0, each frame counts as 1/60 s so
    // that a wait in a paused game ends too.
    double waited = 0;
    for (;;) {
        std::string found;
        bool missing = false;
        try {
            Execute(expectation);
            return;
        } catch (const ScriptNotFound& e) {
            found = e.what();
            missing = true;
        } catch (const ScriptFailure& e) {
            found = e.what();
        }
        if (waited >= within - 1e-9) {
            std::ostringstream text;
            text << "after " << within << " s: " << found;
            if (missing) throw ScriptNotFound(text.str());
            throw ScriptFailure(text.str());
        }
        const double before = engine_->gameTime();
        Frame();
        const double passed = engine_->gameTime() - before;
        waited += passed > 0 ? passed : kFrameSeconds;
    }
}

// ---- controls ------------------------------------------------------------------------

void ScriptRunner::Click(ScriptArgs& args) {
    // Rest takes the remaining line as the path, so "click Canvas/Buy Now" needs no quotes, and
    // nothing is left over for End to check.
    const std::string path = args.Rest("PATH");
    auto button = UsableControlAt<engine::Button>(path, "Button");
    engine::Engine::Guard(*button, "onClick", [&] { button->Click(); });
}

void ScriptRunner::Tap(ScriptArgs& args) {
    const std::string path = args.Rest("PATH");
    auto control = UsableControlAt<engine::Selectable>(path, "control");
    const engine::Rect rect = engine::PointerRouter::ScreenRectOf(control->sceneObject());
    if (!(rect.width > 0 && rect.height > 0))
        throw ScriptError(path + " has no rectangle on the screen");
    const engine::Vector2 at = rect.center();
    const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    std::ostringstream where;
    where << "its centre (" << at.x << ", " << at.y << ")";
    if (!(at.x >= 0 && at.x < screen.x && at.y >= 0 && at.y < screen.y))
        throw ScriptError(path + " is off the screen: " + where.str() + " is outside " +
                          std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    // What a finger there would press: refused when something else lies on top.
    const auto elements = engine::CanvasLayout::Collect(screen);
    const engine::CanvasLayout::Element* hit = nullptr;
    engine::Selectable* taker = engine::CanvasLayout::ControlAt(elements, at, &hit);
    if (taker != control.get()) {
        if (!hit) throw ScriptFailure("refused: nothing takes a press at " + where.str());
        std::string what = engine::ScenePath::Of(hit->rect->sceneObject());
        if (taker && &taker->sceneObject() != &hit->rect->sceneObject())
            what += " (of " + engine::ScenePath::Of(taker->sceneObject()) + ")";
        throw ScriptFailure("refused: " + what + " takes the press at " + where.str());
    }
    // A press in one frame and the release in the next, through the pointer routing.
    constexpr int kFinger = 0;
    input_->BeginTouch(kFinger, at);
    Frame();
    if (engine::PointerRouter::Of(*engine_).pressed(kFinger) != control.get()) {
        input_->CancelTouch(kFinger);  // lifted at the next frame
        throw ScriptFailure("refused: the press at " + where.str() + " did not reach it");
    }
    input_->EndTouch(kFinger);
    Frame();
}

void ScriptRunner::SetSlider(ScriptArgs& args) {
    // The value comes off the back first; taking the path first would swallow it. SetToggle,
    // SetColour and Hold follow the same order.
    const float value = args.LastFloat("VALUE");
    const std::string path = args.Rest("PATH");
    auto slider = UsableControlAt<engine::Slider>(path, "Slider");
    engine::Engine::Guard(*slider, "onValueChanged", [&] { slider->SetValue(value); });
}

void ScriptRunner::SetToggle(ScriptArgs& args) {
    const bool on = args.LastChoice("on", "off");
    const std::string path = args.Rest("PATH");
    auto toggle = UsableControlAt<engine::Toggle>(path, "Toggle");
    engine::Engine::Guard(*toggle, "onValueChanged", [&] { toggle->SetIsOn(on); });
}

void ScriptRunner::Type(ScriptArgs& args) {
    // The path comes from the front here, because the text may hold spaces; a path with spaces
    // therefore needs quotes. A text of "" empties the field.
    const std::string path = args.Word("PATH");
    const std::string text = args.Rest("TEXT");
    auto field = UsableControlAt<engine::InputField>(path, "InputField");
    engine::Engine::Guard(*field, "onValueChanged", [&] { field->SetText(text); });
    // The edit ends after the text is in place, so that handlers of onEndEdit find the new text.
    engine::Engine::Guard(*field, "onEndEdit", [&] { field->EndEdit(); });
}

void ScriptRunner::SetColour(ScriptArgs& args) {
    const engine::Color colour = LastColour(args);
    const std::string path = args.Rest("PATH");
    auto picker = UsableControlAt<engine::ColorPicker>(path, "ColorPicker");
    engine::Engine::Guard(*picker, "onColorChanged", [&] { picker->SetColor(colour); });
}

void ScriptRunner::Hold(ScriptArgs& args) {
    const bool down = args.LastChoice("down", "up");
    const std::string path = args.Rest("PATH");
    // A release does not ask for a usable control: one that was hidden or disabled while held must
    // still be able to be let go.
    if (!down) {
        // Lifting the finger: nothing happens when the control is not held (any more).
        auto hold = ControlAt<engine::HoldButton>(path, "HoldButton");
        engine::Engine::Guard(*hold, "onRelease", [&] { hold->Release(); });
        return;
    }
    auto hold = UsableControlAt<engine::HoldButton>(path, "HoldButton");
    // A second press without a release is taken as a mistake in the script and is not passed on to
    // the control.
    if (hold->held()) throw ScriptError(path + " is held already");
    engine::Engine::Guard(*hold, "onPress", [&] { hold->Press(); });
}

// ---- input ---------------------------------------------------------------------------

void ScriptRunner::Key(ScriptArgs& args) {
    // Changes input_ and runs no frame, so a frames or seconds line has to follow before the game
    // can react. The key stays as set until a later key line or a restart.
    const bool down = args.LastChoice("down", "up");
    const std::string name = args.Rest("NAME");
    const auto key = engine::KeyCodeByName(name);
    if (!key) throw ScriptError("no key is called " + ScriptArgs::Quote(name));
    if (down)
        input_->PressKey(*key);
    else
        input_->ReleaseKey(*key);
}

void ScriptRunner::Axis(ScriptArgs& args) {
    const float value = args.LastFloat("VALUE");
    const std::string name = args.Rest("NAME");
    // Names are checked first, so a misspelt axis stops the script with the list of names and sets
    // nothing.
    if (!engine::InputSample::AxisByName(name))
        throw ScriptError("no axis is called " + ScriptArgs::Quote(name) +
                          " (the axes: Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)");
    input_->SetAxis(name, value);
}

// ---- expectations --------------------------------------------------------------------

void ScriptRunner::ExpectActive(ScriptArgs& args) {
    const bool active = args.LastChoice("active", "inactive");
    const std::string path = args.Rest("PATH");
    const bool found = ObjectAt(path)->activeInHierarchy();
    if (found != active) throw ScriptFailure(found ? "found active" : "found inactive");
}

void ScriptRunner::ExpectText(ScriptArgs& args) {
    const std::string path = args.Word("PATH");
    const std::string text = args.Rest("TEXT");
    const Ref<SceneObject> object = ObjectAt(path);
    std::string found;
    if (auto label = object->GetComponent<engine::Text>())
        found = label->text;
    else if (auto field = object->GetComponent<engine::InputField>())
        found = field->text();
    else
        throw ScriptError(path + " has no Text or InputField");
    if (found != text) throw ScriptFailure("found " + ScriptArgs::Quote(found));
}

void ScriptRunner::ExpectProfile(ScriptArgs& args) {
    const std::string field = args.Word("FIELD");
    if (args.StartsWithComparison()) {
        const Comparison wanted = args.LastComparison(1);
        args.End();
        const auto found = ProfileField::Read(Profile().ToRecord(), field);
        if (!found.is_number() || !wanted.Holds({found.get<double>()}))
            throw ScriptFailure("found " + found.dump());
        return;
    }
    const std::string value = args.RestAsWritten("VALUE");  // a JSON string keeps its quotes
    const auto found = ProfileField::Read(Profile().ToRecord(), field);
    if (!ProfileField::Same(found, ProfileField::Parse(value)))
        throw ScriptFailure("found " + found.dump());
}

void ScriptRunner::ExpectScene(ScriptArgs& args) {
    const std::string wanted = args.Rest("INDEX|NAME");
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    const bool byIndex = !wanted.empty() && std::all_of(wanted.begin(), wanted.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (byIndex) {
        if (scene.buildIndex != ScriptArgs(wanted).Count("INDEX"))
            throw ScriptFailure("found " + std::to_string(scene.buildIndex));
        return;
    }
    if (!engine::SceneManager::BuildIndexOf(wanted))
        throw ScriptError("no scene is registered as " + ScriptArgs::Quote(wanted));
    if (scene.name != wanted) throw ScriptFailure("found " + ScriptArgs::Quote(scene.name));
}

void ScriptRunner::OpenScene(ScriptArgs& args) {
    const std::string name = args.Rest("NAME");
    const std::optional<int> index = engine::SceneManager::BuildIndexOf(name);
    if (!index) throw ScriptError("no scene is registered as " + ScriptArgs::Quote(name));
    engine_->LoadSceneNow(*index);
}

void ScriptRunner::ExpectMaterial(ScriptArgs& args) {
    const std::string path = args.Word("PATH");
    // Count refuses negative numbers, so the cast cannot turn one into a huge slot.
    const size_t slot = static_cast<size_t>(args.Count("SLOT"));
    const std::string name = args.Rest("NAME");
    const auto material = MaterialAt(path, slot);
    if (material->name != name) throw ScriptFailure("found " + ScriptArgs::Quote(material->name));
}

void ScriptRunner::ExpectColour(ScriptArgs& args) {
    const engine::Color wanted = LastColour(args);
    const float rgba[4] = {wanted.r, wanted.g, wanted.b, wanted.a};
    const size_t slot = static_cast<size_t>(args.LastCount("SLOT"));
    const std::string path = args.Rest("PATH");
    const engine::Color c = MaterialAt(path, slot)->color();
    const float found[4] = {c.r, c.g, c.b, c.a};
    // One channel outside the tolerance fails the line, and the message shows the four found
    // values together, so that they can be compared with the script's.
    for (int i = 0; i < 4; ++i)
        if (!Near(found[i], rgba[i])) {
            std::ostringstream text;
            text << "found " << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a;
            throw ScriptFailure(text.str());
        }
}

void ScriptRunner::ExpectFloat(ScriptArgs& args) {
    const Comparison wanted = args.LastComparison(1);
    const std::string property = args.LastWord("PROPERTY");
    const size_t slot = static_cast<size_t>(args.LastCount("SLOT"));
    const std::string path = args.Rest("PATH");
    const auto material = MaterialAt(path, slot);
    if (!material->HasProperty(property))
        throw ScriptFailure(ScriptArgs::Quote(material->name) + " has no " + property);
    Expect(wanted, {material->GetFloat(property)});
}

void ScriptRunner::ExpectPosition(ScriptArgs& args) {
    ScriptArgs wanted = args;
    wanted.LastComparison(3);  // the path is what comes before
    ExpectVector(args, ObjectAt(wanted.Rest("PATH"))->transform().localPosition());
}

void ScriptRunner::ExpectWorldPosition(ScriptArgs& args) {
    ScriptArgs wanted = args;
    wanted.LastComparison(3);
    ExpectVector(args, ObjectAt(wanted.Rest("PATH"))->transform().position());
}

void ScriptRunner::ExpectSpeed(ScriptArgs& args) {
    const Comparison wanted = args.LastComparison(1);
    const std::string path = args.Rest("PATH");
    const Ref<engine::Rigidbody> body = ControlAt<engine::Rigidbody>(path, "Rigidbody");
    Expect(wanted, {glm::length(body->velocity()) * 3.6});
}

void ScriptRunner::ExpectCount(ScriptArgs& args) {
    const Comparison wanted = args.LastComparison(1);
    const std::string tag = args.Rest("TAG");
    Expect(wanted, {double(SceneObject::FindAllWithTag(tag).size())});
}

void ScriptRunner::ExpectField(ScriptArgs& args) {
    const std::string path = args.Word("PATH");
    const std::string field = args.Word("FIELD");
    std::string missing;
    const auto value = engine::ReadProbe(*ObjectAt(path), field, &missing);
    if (!value) throw ScriptError(missing);
    if (const double* number = std::get_if<double>(&*value)) {
        const Comparison wanted = args.LastComparison(1);
        args.End();
        Expect(wanted, {*number});
        return;
    }
    const std::string& text = std::get<std::string>(*value);
    if (text != args.Rest("TEXT")) throw ScriptFailure("found " + ScriptArgs::Quote(text));
}

// ---- the script --------------------------------------------------------------------------

void ScriptRunner::Include(ScriptArgs& args) {
    const std::string file = args.Rest("FILE");
    constexpr size_t kDeepest = 16;
    if (files_.size() > kDeepest)
        throw ScriptError("includes nest deeper than " + std::to_string(kDeepest) +
                          " (does a file include itself?)");
    const std::filesystem::path path = std::filesystem::path(files_.back()).parent_path() / file;
    std::ifstream in(path);
    if (!in) throw ScriptError("cannot read " + ScriptArgs::Quote(path.string()));
    Play(in, path.string());
}

void ScriptRunner::Seed(ScriptArgs& args) {
    const long seed = args.Count("N");
    args.End();
    if (seed > long(std::numeric_limits<uint32_t>::max()))
        throw ScriptUsageError("N must be at most " +
                               std::to_string(std::numeric_limits<uint32_t>::max()));
    engine::Random::InitState(static_cast<uint32_t>(seed));
}

void ScriptRunner::AllowError(ScriptArgs& args) {
    allowedErrors_.push_back(args.Rest("TEXT"));
}

// ---- the game --------------------------------------------------------------------------

void ScriptRunner::RestartGame(ScriptArgs& args) {
    args.End();
    if (!restart) throw ScriptError("this game cannot be restarted from a script");
    // A new run holds no key and no axis: the player's hands come off the controls.
    input_ = std::make_shared<engine::ScriptedInput>();
    engine_ = &restart();
    engine_->Service<engine::InputService>().SetSource(input_);
    engine::PointerRouter::Of(*engine_);
    if (recorder) recorder->Attach(*engine_);
}

// ---- printing ------------------------------------------------------------------------

void ScriptRunner::Tree(ScriptArgs& args) {
    if (args.empty()) {
        for (const auto& root : engine::ScenePath::Roots())
            PrintTree(*root, out_);
        return;
    }
    PrintTree(*ObjectAt(args.Rest("PATH")), out_);
}

void ScriptRunner::PrintProfile(ScriptArgs& args) {
    // dump() without an indent puts the JSON on a single line, as the help text promises.
    args.End();
    out_ << PlayerDataJson::ToJson(Profile().ToRecord()).dump() << '\n';
}

void ScriptRunner::TakeScreenshot(ScriptArgs& args) {
    const std::string file = args.Rest("FILE");
    // The callback is set only where a frame can be captured; it is tested before the call because
    // an empty std::function would throw.
    if (!screenshot) throw ScriptError("screenshot needs a window");
    std::string error;
    // The callback reports failure by returning false and may leave `error` empty, so a fallback
    // text stands in for the reason.
    if (!screenshot(file, error))
        throw ScriptError("no screenshot written: " + (error.empty() ? "no reason given" : error));
}
