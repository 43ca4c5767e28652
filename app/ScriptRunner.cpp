#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/ProfileField.h"
#include "app/ScenePath.h"
#include "app/ScriptArgs.h"
#include "app/ScriptError.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/PlayerDataJson.h"
#include "profile/SaveManager.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// The component `kind` on the object at `path`.
template <class T>
Ref<T> ControlAt(const std::string& path, const char* kind) {
    Ref<T> control = ScenePath::Find(path)->GetComponent<T>();
    if (!control) throw ScriptError(path + " has no " + kind);
    return control;
}

// The same, for an action that a control takes only while it is on screen and
// interactable.
template <class T>
Ref<T> UsableControlAt(const std::string& path, const char* kind) {
    Ref<T> control = ControlAt<T>(path, kind);
    if (!control->sceneObject().activeInHierarchy()) throw ScriptError(path + " is inactive");
    if (!control->enabled()) throw ScriptError(path + ": its " + kind + " is disabled");
    if (!control->IsInteractable()) throw ScriptError(path + " is not interactable");
    return control;
}

// Material `slot` of the renderer on the object at `path`.
std::shared_ptr<engine::Material> MaterialAt(const std::string& path, size_t slot) {
    const Ref<engine::Renderer> renderer = ControlAt<engine::Renderer>(path, "Renderer");
    const auto& materials = renderer->sharedMaterials;
    if (slot >= materials.size())
        throw ScriptError(path + " has " + std::to_string(materials.size()) +
                          " material slots, no slot " + std::to_string(slot));
    if (!materials[slot]) throw ScriptFailure("slot " + std::to_string(slot) + " is empty");
    return materials[slot];
}

// Colours, floats and positions are compared as the profile stores them: to a float's
// precision of values near 1.
bool Near(float found, float wanted) {
    return std::abs(found - wanted) <= 1e-4f;
}

// The last four arguments, R G B A.
engine::Color LastColour(ScriptArgs& args) {
    const char* const channels[] = {"R", "G", "B", "A"};
    float rgba[4];
    for (int i = 3; i >= 0; --i)
        rgba[i] = args.LastFloat(channels[i]);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void PrintTree(const SceneObject& object, std::ostream& out) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    out << ScenePath::Of(object) << '\n';
    for (const engine::Transform* child : object.transform().children())
        PrintTree(child->sceneObject(), out);
}

const SaveManager& Profile() {
    if (!SaveManager::instance)
        throw ScriptError("there is no profile: no SaveManager has loaded one");
    return *SaveManager::instance;
}

}  // namespace

const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"frames", "N", "run N frames of 1/60 s", &ScriptRunner::Frames},
    {"seconds", "S", "run frames until S seconds of game time have passed", &ScriptRunner::Seconds},
    {"click", "PATH", "press a button (active and interactable)", &ScriptRunner::Click},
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
    {"expect-scene", "INDEX", "the active scene has build index INDEX", &ScriptRunner::ExpectScene},
    {"expect-material", "PATH SLOT NAME", "the object's renderer has material NAME in SLOT",
     &ScriptRunner::ExpectMaterial},
    {"expect-colour", "PATH SLOT R G B A",
     "the colour of material SLOT of the object's renderer (0..1 each)",
     &ScriptRunner::ExpectColour},
    {"expect-float", "PATH SLOT PROPERTY VALUE",
     "a float property of material SLOT of the object's renderer", &ScriptRunner::ExpectFloat},
    {"expect-position", "PATH X Y Z", "the object's position in its parent",
     &ScriptRunner::ExpectPosition},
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
}

std::string ScriptRunner::Help() {
    std::string text;
    for (const Command& c : kCommands) {
        std::string usage = std::string(c.name) + " " + std::string(c.arguments);
        usage.resize(std::max<size_t>(usage.size() + 1, 36), ' ');
        text += "  " + usage + std::string(c.help) + "\n";
    }
    return text;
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
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a UTF-8 mark
        const std::string_view text = ScriptArgs::Trim(line);
        if (text.empty() || text.front() == '#') continue;
        int outcome = kPassed;
        std::string what;
        try {
            Execute(text);
        } catch (const ScriptFailure& failure) {
            outcome = kFailed;
            what = failure.what();
        } catch (const std::exception& error) {
            outcome = kScriptError;
            what = error.what();
        }
        if (outcome != kPassed) {
            out_.flush();
            err_ << name << ':' << number << ": " << text << ": " << what << '\n';
            return outcome;
        }
    }
    out_.flush();
    return kPassed;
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
}

void ScriptRunner::Frame() {
    engine_->SetDeterministic(true);  // a script's runs repeat exactly, after a restart too
    clock_.Advance(kFrameSeconds);
    engine_->Tick(kFrameSeconds);
}

// ---- time --------------------------------------------------------------------------

void ScriptRunner::Frames(ScriptArgs& args) {
    const long count = args.Count("N");
    args.End();
    for (long i = 0; i < count; ++i)
        Frame();
}

void ScriptRunner::Seconds(ScriptArgs& args) {
    const double seconds = args.Number("S");
    args.End();
    if (seconds < 0) throw ScriptUsageError("S must not be below 0");
    // Done when the game clock reaches the moment, as a delay of S seconds would be; at a
    // time scale of 0 it never would.
    const double start = engine_->gameTime();
    while (!engine_->Reached(start + seconds)) {
        if (!(engine::Time::timeScale > 0)) {
            std::ostringstream when;
            if (engine_->gameTime() > start)
                when << " after " << engine_->gameTime() - start << " s";
            throw ScriptError("the time scale is 0" + when.str() + ": game time does not pass");
        }
        Frame();
    }
}

// ---- controls ------------------------------------------------------------------------

void ScriptRunner::Click(ScriptArgs& args) {
    const std::string path = args.Rest("PATH");
    auto button = UsableControlAt<engine::Button>(path, "Button");
    engine::Engine::Guard(*button, "onClick", [&] { button->Click(); });
}

void ScriptRunner::SetSlider(ScriptArgs& args) {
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
    const std::string path = args.Word("PATH");
    const std::string text = args.Rest("TEXT");
    auto field = UsableControlAt<engine::InputField>(path, "InputField");
    engine::Engine::Guard(*field, "onValueChanged", [&] { field->SetText(text); });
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
    if (!down) {
        // Lifting the finger: nothing happens when the control is not held (any more).
        auto hold = ControlAt<engine::HoldButton>(path, "HoldButton");
        engine::Engine::Guard(*hold, "onRelease", [&] { hold->Release(); });
        return;
    }
    auto hold = UsableControlAt<engine::HoldButton>(path, "HoldButton");
    if (hold->held()) throw ScriptError(path + " is held already");
    engine::Engine::Guard(*hold, "onPress", [&] { hold->Press(); });
}

// ---- input ---------------------------------------------------------------------------

void ScriptRunner::Key(ScriptArgs& args) {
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
    if (!engine::InputSample::AxisByName(name))
        throw ScriptError("no axis is called " + ScriptArgs::Quote(name) +
                          " (the axes: Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)");
    input_->SetAxis(name, value);
}

// ---- expectations --------------------------------------------------------------------

void ScriptRunner::ExpectActive(ScriptArgs& args) {
    const bool active = args.LastChoice("active", "inactive");
    const std::string path = args.Rest("PATH");
    const bool found = ScenePath::Find(path)->activeInHierarchy();
    if (found != active) throw ScriptFailure(found ? "found active" : "found inactive");
}

void ScriptRunner::ExpectText(ScriptArgs& args) {
    const std::string path = args.Word("PATH");
    const std::string text = args.Rest("TEXT");
    const Ref<SceneObject> object = ScenePath::Find(path);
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
    const std::string value = args.RestAsWritten("VALUE");  // a JSON string keeps its quotes
    const auto found = ProfileField::Read(Profile().ToRecord(), field);
    if (!ProfileField::Same(found, ProfileField::Parse(value)))
        throw ScriptFailure("found " + found.dump());
}

void ScriptRunner::ExpectScene(ScriptArgs& args) {
    const long index = args.Count("INDEX");
    args.End();
    const int found = engine::SceneManager::GetActiveScene().buildIndex;
    if (found != index) throw ScriptFailure("found " + std::to_string(found));
}

void ScriptRunner::ExpectMaterial(ScriptArgs& args) {
    const std::string path = args.Word("PATH");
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
    for (int i = 0; i < 4; ++i)
        if (!Near(found[i], rgba[i])) {
            std::ostringstream text;
            text << "found " << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a;
            throw ScriptFailure(text.str());
        }
}

void ScriptRunner::ExpectFloat(ScriptArgs& args) {
    const float wanted = args.LastFloat("VALUE");
    const std::string property = args.LastWord("PROPERTY");
    const size_t slot = static_cast<size_t>(args.LastCount("SLOT"));
    const std::string path = args.Rest("PATH");
    const auto material = MaterialAt(path, slot);
    if (!material->HasProperty(property))
        throw ScriptFailure(ScriptArgs::Quote(material->name) + " has no " + property);
    const float found = material->GetFloat(property);
    if (!Near(found, wanted)) {
        std::ostringstream text;
        text << "found " << found;
        throw ScriptFailure(text.str());
    }
}

void ScriptRunner::ExpectPosition(ScriptArgs& args) {
    const char* const axes[] = {"X", "Y", "Z"};
    float wanted[3];
    for (int i = 2; i >= 0; --i)
        wanted[i] = args.LastFloat(axes[i]);
    const engine::Vector3 p = ScenePath::Find(args.Rest("PATH"))->transform().localPosition();
    const float found[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i)
        if (!Near(found[i], wanted[i])) {
            std::ostringstream text;
            text << "found " << p.x << ' ' << p.y << ' ' << p.z;
            throw ScriptFailure(text.str());
        }
}

// ---- the game --------------------------------------------------------------------------

void ScriptRunner::RestartGame(ScriptArgs& args) {
    args.End();
    if (!restart) throw ScriptError("this game cannot be restarted from a script");
    // A new run holds no key and no axis: the player's hands come off the controls.
    input_ = std::make_shared<engine::ScriptedInput>();
    engine_ = &restart();
    engine_->Service<engine::InputService>().SetSource(input_);
}

// ---- printing ------------------------------------------------------------------------

void ScriptRunner::Tree(ScriptArgs& args) {
    if (args.empty()) {
        for (const auto& root : ScenePath::Roots())
            PrintTree(*root, out_);
        return;
    }
    PrintTree(*ScenePath::Find(args.Rest("PATH")), out_);
}

void ScriptRunner::PrintProfile(ScriptArgs& args) {
    args.End();
    out_ << PlayerDataJson::ToJson(Profile().ToRecord()).dump() << '\n';
}

void ScriptRunner::TakeScreenshot(ScriptArgs& args) {
    const std::string file = args.Rest("FILE");
    if (!screenshot) throw ScriptError("screenshot needs a window");
    std::string error;
    if (!screenshot(file, error))
        throw ScriptError("no screenshot written: " + (error.empty() ? "no reason given" : error));
}
