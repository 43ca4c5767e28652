#include "app/SessionRecorder.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <system_error>

#include "app/ScriptArgs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ScenePath.h"
#include "platform/input/InputService.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"

namespace fs = std::filesystem;
using engine::InputSample;

namespace {

// An argument as the runner reads it back: plain when it can be, else in quotes. `word`:
// it is taken from the front of the line and must not hold a space.
std::string Argument(std::string_view text, bool word) {
    const bool plain = !text.empty() && text.front() != '"' && ScriptArgs::Trim(text) == text &&
                       text.find_first_of(word ? "\n\r\t " : "\n\r\t") == std::string_view::npos;
    return plain ? std::string(text) : ScriptArgs::Quote(text);
}

// The shortest text that reads back as the same float.
std::string Number(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

bool IsMouseButton(size_t code) {
    return code >= size_t(engine::KeyCode::Mouse0) &&
           code < size_t(engine::KeyCode::Mouse0) + engine::kMouseButtonCount;
}

}  // namespace

SessionRecorder::SessionRecorder(fs::path file, std::string what)
    : file_(std::move(file)), what_(std::move(what)), started_(UtcNow()) {
    NothingHeld();
    KeepStartFolder();
}

SessionRecorder::~SessionRecorder() {
    if (saved_) return;
    std::string error;
    if (!Save(&error)) engine::Log("The recorded session was not written: " + error);
}

fs::path SessionRecorder::StartFolder(const fs::path& file) {
    fs::path folder = file;
    folder += ".start";
    return folder;
}

void SessionRecorder::KeepStartFolder() {
    const fs::path from = engine::DataFolder::Resolve(), to = StartFolder(file_);
    std::error_code ec;
    fs::remove_all(to, ec);  // a copy from an earlier recording is not this one's start
    if (!fs::is_directory(from, ec) || fs::is_empty(from, ec)) return;  // a first start
    const fs::path inside =
        fs::weakly_canonical(to, ec).lexically_relative(fs::weakly_canonical(from, ec));
    if (!inside.empty() && *inside.begin() != "..") {
        engine::Log("The data folder is not copied beside a recording inside it");
        return;
    }
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        engine::Log("The data folder could not be copied to " + to.string() + ": " + ec.message());
        fs::remove_all(to, ec);
        return;
    }
    keptFolder_ = true;
}

void SessionRecorder::NothingHeld() {
    keys_.reset();
    axes_.fill(std::nullopt);
    axes_[size_t(InputSample::Axis::MouseX)] = 0;  // what the mouse gives while it rests
    axes_[size_t(InputSample::Axis::MouseY)] = 0;
    axes_[size_t(InputSample::Axis::MouseScrollWheel)] = 0;
    holds_.clear();
}

void SessionRecorder::Attach(engine::Engine& engine) {
    NothingHeld();  // a new run starts with the player's hands off the controls
    engine.Service<engine::InputService>().onSample = [this](const InputSample& s) { Sampled(s); };
    engine::PointerRouter& router = engine::PointerRouter::Of(engine);
    router.onPressed = [this](engine::Selectable& c) { Pressed(c); };
    router.onReleased = [this](engine::Selectable& c, bool inside) { Released(c, inside); };
    router.onEditEnded = [this](engine::InputField& f) { EditEnded(f); };
}

void SessionRecorder::Command(std::string_view line) {
    Write(frame_, std::string(line));
}

void SessionRecorder::Seeded(uint32_t seed) {
    seed_ = seed;
}

// ---- the input -----------------------------------------------------------------------

void SessionRecorder::Sampled(const InputSample& s) {
    ++frame_;
    const long before = frame_ - 1;  // what is sampled now acts in this frame
    for (size_t code = 0; code < engine::kKeyCodeCount; ++code) {
        // The mouse buttons' presses on the UI are written as what they pressed.
        if (IsMouseButton(code)) continue;
        const bool was = keys_[code], is = s.keysHeld[code];
        const bool pressed = s.keysPressed[code], released = s.keysReleased[code];
        if (was == is && !(was ? pressed && released : pressed)) continue;
        const std::string name = engine::KeyCodeName(engine::KeyCode(int(code)));
        if (name.empty()) continue;  // no source reports a key without a name
        const std::string down = "key " + name + " down", up = "key " + name + " up";
        if (!was) Write(before, down);
        if (was || !is) Write(before, up);   // released; or down and up between two samples
        if (was && is) Write(before, down);  // let go and pressed again
    }
    keys_ = s.keysHeld;
    for (size_t i = 0; i < InputSample::kAxisCount; ++i) {
        const auto axis = InputSample::Axis(i);
        std::optional<float> value = s.axes[i];
        // The mouse's axes follow its motion: written as the values they take.
        if (!value && axis == InputSample::Axis::MouseX)
            value = s.mouseDelta.x * engine::InputService::kMouseAxisPerPixel;
        if (!value && axis == InputSample::Axis::MouseY)
            value = s.mouseDelta.y * engine::InputService::kMouseAxisPerPixel;
        if (!value && axis == InputSample::Axis::MouseScrollWheel)
            value = s.scrollDelta * engine::InputService::kScrollAxisPerNotch;
        if (!value || value == axes_[i]) continue;
        axes_[i] = value;
        Write(before, "axis " + std::string(InputSample::AxisName(axis)) + " " + Number(*value));
    }
}

// ---- presses -------------------------------------------------------------------------

namespace {

bool Finds(const std::string& path, const engine::SceneObject& object) {
    try {
        return engine::ScenePath::Find(path).get() == &object;
    } catch (const std::exception&) {
        return false;
    }
}

// The path from the outermost tagged object above `object` (or `object` itself) that was
// copied at run time, "#Player/Body" for what sits under "Orvane(Clone)": a copy's name is
// its original's and carries "(Clone)", and which original a run copies (which car the
// player drives) may differ in the replay, while its tag stays. Empty when there is none,
// or the tag finds another object first.
std::string TagPathOf(const engine::SceneObject& object) {
    std::vector<const engine::SceneObject*> line;  // object, its parent, ... the root
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        line.push_back(&t->sceneObject());
    for (size_t k = line.size(); k-- > 0;) {
        const engine::SceneObject& above = *line[k];
        const std::string& tag = above.tag;
        if (tag == "Untagged" || tag.empty() || above.name.find("(Clone)") == std::string::npos)
            continue;
        if (engine::SceneObject::FindWithTag(tag).get() != &above) continue;
        std::string path = "#" + tag;
        for (size_t below = k; below-- > 0;)
            path += "/" + line[below]->name;
        return path;
    }
    return {};
}

}  // namespace

std::optional<std::string> SessionRecorder::PathOf(const engine::Selectable& control) {
    const engine::SceneObject& object = control.sceneObject();
    if (const std::string tagged = TagPathOf(object); !tagged.empty() && Finds(tagged, object))
        return tagged;
    const std::string path = engine::ScenePath::Of(object);
    if (Finds(path, object)) return path;
    lines_.push_back("# not recorded: a press on " + path +
                     ", a path that finds an earlier object of the same name");
    return std::nullopt;
}

void SessionRecorder::Pressed(engine::Selectable& control) {
    // The path is taken at the press, before what the control does moves things about.
    const auto path = PathOf(control);
    if (!path) return;
    holds_.push_back({engine::Ref<engine::Selectable>(&control), *path});
    if (auto* hold = dynamic_cast<engine::HoldButton*>(&control); hold && hold->held())
        Write(frame_ - 1, "hold " + Argument(*path, false) + " down");
}

void SessionRecorder::Released(engine::Selectable& control, bool inside) {
    const auto it = std::find_if(holds_.begin(), holds_.end(),
                                 [&](const Hold& h) { return h.control.get() == &control; });
    if (it == holds_.end()) return;
    const std::string path = Argument(it->path, false);
    holds_.erase(it);
    const long before = frame_ - 1;
    if (dynamic_cast<engine::HoldButton*>(&control)) {
        Write(before, "hold " + path + " up");
    } else if (auto* slider = dynamic_cast<engine::Slider*>(&control)) {
        Write(before, "slider " + path + " " + Number(slider->value()));
    } else if (auto* picker = dynamic_cast<engine::ColorPicker*>(&control)) {
        const engine::Color c = picker->color();
        Write(before, "colour " + path + " " + Number(c.r) + " " + Number(c.g) + " " + Number(c.b) +
                          " " + Number(c.a));
    } else if (dynamic_cast<engine::InputField*>(&control)) {
        // Pressing a field starts an edit; its text is written when the edit ends.
    } else if (inside && control.IsInteractable()) {
        // Played back as a press and a release: the release lands in this frame.
        CatchUp(frame_ - 2);
        lines_.push_back("tap " + path);
        written_ += 2;
    }
}

void SessionRecorder::EditEnded(engine::InputField& field) {
    const auto path = PathOf(field);
    if (!path) return;
    Write(frame_ - 1, "type " + Argument(*path, true) + " " + Argument(field.text(), false));
}

// ---- the script ----------------------------------------------------------------------

void SessionRecorder::CatchUp(long frame) {
    if (frame <= written_) return;  // behind by a frame or two after a tap: it catches up
    lines_.push_back("frames " + std::to_string(frame - written_));
    written_ = frame;
}

void SessionRecorder::Write(long frame, std::string line) {
    CatchUp(frame);
    lines_.push_back(std::move(line));
}

std::string SessionRecorder::Body() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + '\n';
    if (frame_ > written_) text += "frames " + std::to_string(frame_ - written_) + '\n';
    return text;
}

std::string SessionRecorder::Text() const {
    const std::string start = keptFolder_
                                  ? "the copy kept beside this file as " +
                                        StartFolder(file_).filename().string() +
                                        " (copy it again for every replay, the game changes it)"
                                  : "a fresh, empty data folder (the session started from one)";
    const std::string seeded = seed_ ? " --seed " + std::to_string(*seed_) : "";
    const std::string random =
        seed_ ? "# The game's random numbers started from seed " + std::to_string(*seed_) +
                    " (--seed), as the replay's do.\n"
              : "# The game's random numbers start from the same seed at every launch.\n";
    return "# Recorded by crumple --record, " + started_ + " UTC: " + what_ + ".\n" +
           "# Frames of 1/60 s; each line acts in the frame it acted in when recorded.\n"
           "# Replay it from the data folder as it was when recording began, " +
           start +
           ":\n"
           "#   crumple --headless --data-dir <that folder>" +
           seeded + " --script " + file_.filename().string() + "\n" + random +
           "# The daily reward asks the time server when the garage opens: replay on the same\n"
           "# day, or keep the server out of reach (CRUMPLE_TIME_SERVER) in both runs.\n" +
           Body();
}

bool SessionRecorder::Save(std::string* error) {
    saved_ = true;  // once: a failure is reported, not tried again at exit
    return engine::WriteFileAtomic(file_, Text(), error);
}
