#include "content/levels/LevelFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "content/levels/LevelError.h"
#include "platform/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

// The words of the format for each enumeration, one table for reading and writing.
template <class E, size_t N>
using Words = std::array<std::pair<E, std::string_view>, N>;

constexpr auto kShapes =
    std::to_array<std::pair<PropShape, std::string_view>>({{PropShape::Ramp, "ramp"},
                                                           {PropShape::Box, "box"},
                                                           {PropShape::Cylinder, "cylinder"},
                                                           {PropShape::Cone, "cone"},
                                                           {PropShape::Crate, "crate"},
                                                           {PropShape::Barrier, "barrier"},
                                                           {PropShape::Road, "road"},
                                                           {PropShape::Kerb, "kerb"},
                                                           {PropShape::Water, "water"}});
constexpr auto kFinishes =
    std::to_array<std::pair<Finish, std::string_view>>({{Finish::Asphalt, "asphalt"},
                                                        {Finish::Concrete, "concrete"},
                                                        {Finish::Stripes, "stripes"},
                                                        {Finish::Crate, "crate"},
                                                        {Finish::Cone, "cone"},
                                                        {Finish::Road, "road"},
                                                        {Finish::Kerb, "kerb"},
                                                        {Finish::Water, "water"}});
constexpr auto kKinds = std::to_array<std::pair<PieceKind, std::string_view>>(
    {{PieceKind::Trigger, "trigger"},
     {PieceKind::Catapult, "catapult"},
     {PieceKind::Cross, "cross"},
     {PieceKind::FinishMarker, "finishMarker"},
     {PieceKind::Robot, "robot"},
     {PieceKind::SpawnPoint, "spawnPoint"},
     {PieceKind::Beam, "beam"},
     {PieceKind::EnemyCar, "enemyCar"},
     {PieceKind::Debris, "debris"}});
constexpr auto kLaunchers = std::to_array<std::pair<Launcher, std::string_view>>(
    {{Launcher::Course, "course"}, {Launcher::Xtreme, "xtreme"}, {Launcher::Zone, "zone"}});
constexpr auto kActions = std::to_array<std::pair<TriggerAction, std::string_view>>(
    {{TriggerAction::Finish, "finish"},
     {TriggerAction::Park, "park"},
     {TriggerAction::Lose, "lose"},
     {TriggerAction::Fall, "fall"},
     {TriggerAction::Respawn, "respawn"},
     {TriggerAction::Release, "release"},
     {TriggerAction::Lap, "lap"},
     {TriggerAction::Catapult, "catapult"}});

template <class E, size_t N>
std::string_view WordOf(const Words<E, N>& words, E value) {
    for (const auto& [v, word] : words)
        if (v == value) return word;
    return {};
}

// The piece a trigger's action acts on, when it acts on one.
struct TargetRule {
    TriggerAction action;
    PieceKind kind;
};
constexpr std::array kTargets = {TargetRule{TriggerAction::Respawn, PieceKind::SpawnPoint},
                                 TargetRule{TriggerAction::Release, PieceKind::Cross},
                                 TargetRule{TriggerAction::Lap, PieceKind::Trigger},
                                 TargetRule{TriggerAction::Catapult, PieceKind::Catapult}};

const TargetRule* TargetOf(TriggerAction action) {
    for (const TargetRule& rule : kTargets)
        if (rule.action == action) return &rule;
    return nullptr;
}

// The fields each kind of piece has, besides "kind" and "name".
std::vector<std::string_view> FieldsOf(const Piece& p) {
    std::vector<std::string_view> fields = {"position", "heading"};
    if (p.kind == PieceKind::Trigger || p.kind == PieceKind::FinishMarker ||
        p.kind == PieceKind::Catapult || p.kind == PieceKind::Beam || p.kind == PieceKind::Debris)
        fields.push_back("size");
    if (p.kind == PieceKind::Cross) fields.insert(fields.end(), {"speed", "pitch"});
    if (p.kind == PieceKind::Catapult) fields.insert(fields.end(), {"launcher", "motor", "limits"});
    if (p.kind == PieceKind::Beam) fields.push_back("mass");
    if (p.kind == PieceKind::EnemyCar) fields.push_back("standing");
    if (p.kind == PieceKind::Debris) fields.push_back("lifetime");
    if (p.kind == PieceKind::Trigger) {
        fields.push_back("action");
        if (TargetOf(p.action)) fields.push_back("target");
        if (p.action == TriggerAction::Release) fields.push_back("delay");
        if (p.action == TriggerAction::Lap) fields.push_back("laps");
        if (p.action == TriggerAction::Fall) fields.push_back("enemies");
        if (p.action == TriggerAction::Park) fields.push_back("cones");
    }
    return fields;
}

// What a trigger's action acts on, in a message: "a cross", "another lap trigger".
std::string ActsOn(const TargetRule& rule) {
    if (rule.action == TriggerAction::Lap) return "another lap trigger";
    return "a " + std::string(WordOf(kKinds, rule.kind));
}

// A name or key from the file in a message, quoted and escaped, so the message is one line.
std::string Quoted(std::string_view s) {
    return engine::Outside(s);
}

// A closed range of numbers; `above` makes the lower end open.
struct Range {
    double min, max;
    bool above = false;
};
constexpr Range kCoordinate{-10000, 10000};
constexpr Range kSize{0, 1000, true};
constexpr Range kHeading{-360, 360};

std::string NumberText(double v) {
    std::string s = json(v).dump();
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

// Walks the document, knowing where it is, and throws at the first thing wrong.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& place, const std::string& problem) const {
        throw LevelError(file_, place, problem);
    }

    static std::string Child(const std::string& at, std::string_view key) {
        std::string escaped;
        for (const char c : key) {
            if (c == '~')
                escaped += "~0";
            else if (c == '/')
                escaped += "~1";
            else
                escaped += c;
        }
        return at + "/" + engine::Escaped(escaped);  // shown escaped: one line
    }
    static std::string Child(const std::string& at, size_t index) {
        return at + "/" + std::to_string(index);
    }

    // An object holding only the fields named.
    void Object(const json& j, const std::string& at,
                const std::vector<std::string_view>& fields) const {
        if (!j.is_object()) Fail(at, "should be an object, not " + Kind(j));
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const std::string_view f : fields)
                known = known || f == key;
            if (!known) Fail(Child(at, key), "unknown field " + Quoted(key));
        }
    }
    const json& Required(const json& j, const std::string& at, std::string_view key) const {
        const auto it = j.find(key);
        if (it == j.end()) Fail(Child(at, key), "missing field " + Quoted(key));
        return *it;
    }
    static const json* Optional(const json& j, std::string_view key) {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    double Number(const json& j, const std::string& at, Range range) const {
        if (!j.is_number()) Fail(at, "should be a number, not " + Kind(j));
        const double v = j.get<double>();
        const bool low = range.above ? !(v > range.min) : !(v >= range.min);
        if (!std::isfinite(v) || low || v > range.max)
            Fail(at, NumberText(v) + " is out of range: " + (range.above ? "above " : "from ") +
                         NumberText(range.min) + (range.above ? " up to " : " to ") +
                         NumberText(range.max));
        return v;
    }
    float Float(const json& j, const std::string& at, Range range) const {
        return float(Number(j, at, range));
    }
    int Integer(const json& j, const std::string& at, Range range) const {
        if (!j.is_number_integer()) {
            if (j.is_number()) Fail(at, "should be a whole number, not " + j.dump());
            Fail(at, "should be a whole number, not " + Kind(j));
        }
        return int(Number(j, at, range));
    }
    bool Bool(const json& j, const std::string& at) const {
        if (!j.is_boolean()) Fail(at, "should be true or false, not " + Kind(j));
        return j.get<bool>();
    }
    std::string Text(const json& j, const std::string& at) const {
        if (!j.is_string()) Fail(at, "should be a string, not " + Kind(j));
        std::string s = j.get<std::string>();
        if (s.empty()) Fail(at, "should not be empty");
        if (s.size() > 80) Fail(at, "is longer than 80 characters");
        if (s.find('/') != std::string::npos) Fail(at, "a name may not hold \"/\"");
        return s;
    }
    engine::Vector3 Vector(const json& j, const std::string& at, Range range) const {
        if (!j.is_array() || j.size() != 3)
            Fail(at, "should be three numbers [x, y, z], not " + Kind(j));
        return {Float(j[0], Child(at, size_t(0)), range), Float(j[1], Child(at, size_t(1)), range),
                Float(j[2], Child(at, size_t(2)), range)};
    }
    template <class E, size_t N>
    E Word(const json& j, const std::string& at, const Words<E, N>& words,
           std::string_view what) const {
        if (!j.is_string()) Fail(at, "should be a string, not " + Kind(j));
        const std::string s = j.get<std::string>();
        for (const auto& [v, word] : words)
            if (word == s) return v;
        std::string known;
        for (const auto& [v, word] : words)
            known += (known.empty() ? "" : ", ") + std::string(word);
        Fail(at, "unknown " + std::string(what) + " " + Quoted(s) + " (known: " + known + ")");
    }

    static std::string Kind(const json& j) {
        switch (j.type()) {
            case json::value_t::null:
                return "null";
            case json::value_t::boolean:
                return j.dump();
            case json::value_t::string:
                return "the string " + j.dump();
            case json::value_t::array:
                return "an array of " + std::to_string(j.size());
            case json::value_t::object:
                return "an object";
            default:
                return j.dump();
        }
    }

    LevelDescription Level(const json& j) const {
        Object(j, "",
               {"format", "name", "ground", "spawn", "camera", "controls", "flags", "timeLimit",
                "props", "pieces"});
        LevelDescription level;
        const json& format = Required(j, "", "format");
        if (!format.is_number_integer() || format.get<long long>() != LevelFile::kFormat)
            Fail("/format", "this game reads format " + std::to_string(LevelFile::kFormat) +
                                ", not " + format.dump());
        level.name = Text(Required(j, "", "name"), "/name");
        if (const json* ground = Optional(j, "ground")) {
            if (ground->is_string() && ground->get<std::string>() == "none")
                level.ground = false;
            else
                level.groundFinish = Word(*ground, "/ground", kFinishes, "finish");
        }
        level.spawn = Spawn(Required(j, "", "spawn"), "/spawn");
        if (const json* camera = Optional(j, "camera")) level.camera = Camera(*camera, "/camera");
        if (const json* controls = Optional(j, "controls"))
            level.controls = Controls(*controls, "/controls");
        if (const json* flags = Optional(j, "flags")) level.flags = Flags(*flags, "/flags");
        if (const json* limit = Optional(j, "timeLimit"))
            level.timeLimit = Float(*limit, "/timeLimit", {0, 3600});
        if (const json* props = Optional(j, "props")) {
            List(*props, "/props", LevelFile::kMaxProps);
            for (size_t k = 0; k < props->size(); ++k)
                level.props.push_back(PropAt((*props)[k], Child("/props", k)));
        }
        if (const json* pieces = Optional(j, "pieces")) {
            List(*pieces, "/pieces", LevelFile::kMaxPieces);
            for (size_t k = 0; k < pieces->size(); ++k)
                level.pieces.push_back(PieceAt((*pieces)[k], Child("/pieces", k)));
            Connect(level.pieces);
            Catapults(level.pieces);
        }
        return level;
    }

private:
    void List(const json& j, const std::string& at, size_t most) const {
        if (!j.is_array()) Fail(at, "should be an array, not " + Kind(j));
        if (j.size() > most) Fail(at, "holds more than " + std::to_string(most) + " entries");
    }

    SpawnPose Spawn(const json& j, const std::string& at) const {
        Object(j, at, {"position", "heading"});
        SpawnPose s;
        s.position = Vector(Required(j, at, "position"), Child(at, "position"), kCoordinate);
        if (const json* h = Optional(j, "heading"))
            s.heading = Float(*h, Child(at, "heading"), kHeading);
        return s;
    }
    CameraSetting Camera(const json& j, const std::string& at) const {
        Object(j, at, {"offset", "fieldOfView", "farClip"});
        CameraSetting c;
        if (const json* v = Optional(j, "offset"))
            c.offset = Vector(*v, Child(at, "offset"), {-100, 100});
        if (const json* v = Optional(j, "fieldOfView"))
            c.fieldOfView = Float(*v, Child(at, "fieldOfView"), {10, 120});
        if (const json* v = Optional(j, "farClip"))
            c.farClip = Float(*v, Child(at, "farClip"), {10, 10000});
        return c;
    }
    DriveControls Controls(const json& j, const std::string& at) const {
        Object(j, at, {"pedals", "steering", "garage", "kit"});
        DriveControls c;
        const std::pair<std::string_view, bool*> fields[] = {{"pedals", &c.pedals},
                                                             {"steering", &c.steering},
                                                             {"garage", &c.garage},
                                                             {"kit", &c.kit}};
        for (const auto& [key, value] : fields)
            if (const json* v = Optional(j, key)) *value = Bool(*v, Child(at, key));
        return c;
    }
    LevelFlags Flags(const json& j, const std::string& at) const {
        Object(j, at, {"driftCheck", "scoreUI", "driftRecordMode"});
        LevelFlags f;
        if (const json* v = Optional(j, "driftCheck"))
            f.driftCheck = Bool(*v, Child(at, "driftCheck"));
        if (const json* v = Optional(j, "scoreUI")) f.scoreUI = Bool(*v, Child(at, "scoreUI"));
        if (const json* v = Optional(j, "driftRecordMode"))
            f.driftRecordMode = Integer(*v, Child(at, "driftRecordMode"),
                                        {0, LevelDescription::kDriftRecordSlots - 1});
        return f;
    }
    Prop PropAt(const json& j, const std::string& at) const {
        Object(j, at, {"name", "shape", "finish", "position", "size", "heading"});
        Prop p;
        p.name = Text(Required(j, at, "name"), Child(at, "name"));
        p.shape = Word(Required(j, at, "shape"), Child(at, "shape"), kShapes, "prop shape");
        p.finish = OwnFinish(p.shape);
        if (const json* v = Optional(j, "finish"))
            p.finish = Word(*v, Child(at, "finish"), kFinishes, "finish");
        p.position = Vector(Required(j, at, "position"), Child(at, "position"), kCoordinate);
        p.size = Vector(Required(j, at, "size"), Child(at, "size"), kSize);
        if (const json* v = Optional(j, "heading"))
            p.heading = Float(*v, Child(at, "heading"), kHeading);
        return p;
    }
    Piece PieceAt(const json& j, const std::string& at) const {
        if (!j.is_object()) Fail(at, "should be an object, not " + Kind(j));
        Piece p;
        p.kind = Word(Required(j, at, "kind"), Child(at, "kind"), kKinds, "piece kind");
        if (p.kind == PieceKind::Trigger)
            p.action = Word(Required(j, at, "action"), Child(at, "action"), kActions, "action");
        std::vector<std::string_view> fields = FieldsOf(p);
        fields.insert(fields.begin(), {"kind", "name"});
        Object(j, at, fields);
        p.name = Text(Required(j, at, "name"), Child(at, "name"));
        p.position = Vector(Required(j, at, "position"), Child(at, "position"), kCoordinate);
        if (const json* v = Optional(j, "heading"))
            p.heading = Float(*v, Child(at, "heading"), kHeading);
        p.size = DefaultSize(p.kind);
        if (const json* v = Optional(j, "size")) p.size = Vector(*v, Child(at, "size"), kSize);
        if (p.kind == PieceKind::Cross)
            p.speed = Float(Required(j, at, "speed"), Child(at, "speed"), {0, 500, true});
        if (const json* v = Optional(j, "pitch"))
            p.pitch = Float(*v, Child(at, "pitch"), {-90, 90});
        if (p.kind == PieceKind::Catapult) Arm(j, at, p);
        if (const json* v = Optional(j, "mass"))
            p.mass = Float(*v, Child(at, "mass"), {0, 10000, true});
        if (const json* v = Optional(j, "delay")) p.delay = Float(*v, Child(at, "delay"), {0, 600});
        if (const json* v = Optional(j, "laps")) p.laps = Integer(*v, Child(at, "laps"), {0, 100});
        if (const json* v = Optional(j, "enemies"))
            p.enemies = Integer(*v, Child(at, "enemies"), {0, 100});
        if (const json* v = Optional(j, "cones")) p.cones = Bool(*v, Child(at, "cones"));
        if (const json* v = Optional(j, "standing")) p.standing = Bool(*v, Child(at, "standing"));
        if (const json* v = Optional(j, "lifetime"))
            p.lifetime = Integer(*v, Child(at, "lifetime"), {1, 600});
        if (const TargetRule* rule = p.kind == PieceKind::Trigger ? TargetOf(p.action) : nullptr) {
            if (!Optional(j, "target"))
                Fail(Child(at, "target"), "a " + std::string(WordOf(kActions, p.action)) +
                                              " trigger acts on " + ActsOn(*rule) +
                                              ": missing field \"target\"");
            p.target = Text(j["target"], Child(at, "target"));
        }
        return p;
    }

    // A catapult's launcher, its arm's motor and its travel.
    void Arm(const json& j, const std::string& at, Piece& p) const {
        if (const json* v = Optional(j, "launcher"))
            p.launcher = Word(*v, Child(at, "launcher"), kLaunchers, "launcher");
        if (const json* motor = Optional(j, "motor")) {
            const std::string m = Child(at, "motor");
            Object(*motor, m, {"force", "speed"});
            if (const json* v = Optional(*motor, "force"))
                p.motorForce = Float(*v, Child(m, "force"), {0, 1e7, true});
            if (const json* v = Optional(*motor, "speed"))
                p.motorSpeed = Float(*v, Child(m, "speed"), {0, 2000, true});
        }
        if (const json* limits = Optional(j, "limits")) {
            const std::string l = Child(at, "limits");
            if (!limits->is_array() || limits->size() != 2)
                Fail(l, "should be two numbers [min, max], not " + Kind(*limits));
            p.limitMin = Float((*limits)[0], Child(l, size_t(0)), {-180, 0});
            p.limitMax = Float((*limits)[1], Child(l, size_t(1)), {0, 180, true});
        }
    }

    // Every catapult of a level has its one zone, and they all share one launcher.
    void Catapults(const std::vector<Piece>& pieces) const {
        const Piece* first = nullptr;
        for (size_t k = 0; k < pieces.size(); ++k) {
            const Piece& c = pieces[k];
            if (c.kind != PieceKind::Catapult) continue;
            const std::string at = Child("/pieces", k);
            if (!first) first = &c;
            if (c.launcher != first->launcher)
                Fail(Child(at, "launcher"), "the catapults of a level share one launcher: " +
                                                Quoted(WordOf(kLaunchers, c.launcher)) + " here, " +
                                                Quoted(WordOf(kLaunchers, first->launcher)) +
                                                " on " + Quoted(first->name));
            int zones = 0;
            for (const Piece& p : pieces)
                zones += p.kind == PieceKind::Trigger && p.action == TriggerAction::Catapult &&
                         p.target == c.name;
            if (zones != 1)
                Fail(at,
                     "a catapult is armed by one catapult trigger, not " + std::to_string(zones));
        }
    }

    // Names are unique, every trigger acts on a piece of the kind its action needs, and a
    // fall zone asks for no more enemy cars than the level is sure to have: the standing ones
    // and, when there are others, at least one of those.
    void Connect(const std::vector<Piece>& pieces) const {
        int sure = 0;
        bool waiting = false;
        for (const Piece& p : pieces)
            if (p.kind == PieceKind::EnemyCar) {
                sure += p.standing ? 1 : 0;
                waiting = waiting || !p.standing;
            }
        sure += waiting ? 1 : 0;
        for (size_t k = 0; k < pieces.size(); ++k)
            if (pieces[k].kind == PieceKind::Trigger && pieces[k].enemies > sure)
                Fail(Child(Child("/pieces", k), "enemies"),
                     std::to_string(pieces[k].enemies) + " enemy cars to push in, but the level " +
                         "is sure to have only " + std::to_string(sure));
        std::set<std::string_view> seen;
        for (size_t k = 0; k < pieces.size(); ++k)
            if (!seen.insert(pieces[k].name).second)
                Fail(Child(Child("/pieces", k), "name"),
                     "a second piece named " + Quoted(pieces[k].name));
        for (size_t k = 0; k < pieces.size(); ++k) {
            const Piece& p = pieces[k];
            const TargetRule* rule = p.kind == PieceKind::Trigger ? TargetOf(p.action) : nullptr;
            if (!rule) continue;
            const std::string at = Child(Child("/pieces", k), "target");
            const Piece* target = nullptr;
            for (const Piece& other : pieces)
                if (other.name == p.target) target = &other;
            if (!target) Fail(at, "no piece is named " + Quoted(p.target));
            const bool fits = target->kind == rule->kind &&
                              (p.action != TriggerAction::Lap ||
                               (target != &p && target->action == TriggerAction::Lap));
            if (!fits)
                Fail(at, "a " + std::string(WordOf(kActions, p.action)) + " trigger acts on " +
                             ActsOn(*rule) + ", not on " + Quoted(p.target));
        }
    }

    std::string file_;
};

using ordered = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float: 1.4, not 1.39999997.
ordered Short(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return ordered::parse(std::string_view(text, size_t(end - text)));
}

ordered VectorJson(const engine::Vector3& v) {
    return ordered::array({Short(v.x), Short(v.y), Short(v.z)});
}

std::string Place(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t k = 0; k < byte && k < text.size(); ++k) {
        if (text[k] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

LevelDescription LevelFile::Parse(std::string_view text, const std::string& file) {
    constexpr int kDeepest = 6;  // the format nests no deeper
    json document;
    try {
        document = json::parse(text, [&](int depth, json::parse_event_t, json&) {
            if (depth > kDeepest) throw LevelError(file, "", "nested deeper than the format goes");
            return true;
        });
    } catch (const json::out_of_range& e) {
        // A number too large for any field (1e999).
        throw LevelError(file, "", std::string("not JSON the game can read: ") + e.what());
    } catch (const json::parse_error& e) {
        // The library's own text ends in the reason: "... syntax error while parsing value -
        // invalid literal; last read: 'tru,'".
        std::string why = e.what();
        if (const size_t dash = why.find(" - "); dash != std::string::npos)
            why = why.substr(dash + 3);
        throw LevelError(file, Place(text, e.byte == 0 ? 0 : e.byte - 1), "not JSON: " + why);
    }
    return Reader(file).Level(document);
}

LevelDescription LevelFile::Read(const std::filesystem::path& path, std::string label) {
    if (label.empty()) label = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(label, "", "cannot read the file");
    std::string text;
    text.resize(kMaxBytes + 1);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxBytes)
        throw LevelError(label, "", "larger than " + std::to_string(kMaxBytes) + " bytes");
    return Parse(text, label);
}

std::string LevelFile::Write(const LevelDescription& level) {
    ordered j = ordered::object();
    j["format"] = kFormat;
    j["name"] = level.name;
    j["ground"] = level.ground ? WordOf(kFinishes, level.groundFinish) : "none";
    j["spawn"] = {{"position", VectorJson(level.spawn.position)},
                  {"heading", Short(level.spawn.heading)}};
    j["camera"] = {{"offset", VectorJson(level.camera.offset)},
                   {"fieldOfView", Short(level.camera.fieldOfView)},
                   {"farClip", Short(level.camera.farClip)}};
    j["controls"] = {{"pedals", level.controls.pedals},
                     {"steering", level.controls.steering},
                     {"garage", level.controls.garage},
                     {"kit", level.controls.kit}};
    j["flags"] = {{"driftCheck", level.flags.driftCheck},
                  {"scoreUI", level.flags.scoreUI},
                  {"driftRecordMode", level.flags.driftRecordMode}};
    j["timeLimit"] = Short(level.timeLimit);
    j["props"] = ordered::array();
    for (const Prop& p : level.props)
        j["props"].push_back({{"name", p.name},
                              {"shape", WordOf(kShapes, p.shape)},
                              {"finish", WordOf(kFinishes, p.finish)},
                              {"position", VectorJson(p.position)},
                              {"size", VectorJson(p.size)},
                              {"heading", Short(p.heading)}});
    j["pieces"] = ordered::array();
    for (const Piece& p : level.pieces) {
        ordered piece = {{"kind", WordOf(kKinds, p.kind)}, {"name", p.name}};
        for (const std::string_view field : FieldsOf(p)) {
            const std::string key(field);
            if (field == "position")
                piece[key] = VectorJson(p.position);
            else if (field == "heading")
                piece[key] = Short(p.heading);
            else if (field == "size")
                piece[key] = VectorJson(p.size);
            else if (field == "speed")
                piece[key] = Short(p.speed);
            else if (field == "pitch")
                piece[key] = Short(p.pitch);
            else if (field == "launcher")
                piece[key] = WordOf(kLaunchers, p.launcher);
            else if (field == "motor")
                piece[key] = {{"force", Short(p.motorForce)}, {"speed", Short(p.motorSpeed)}};
            else if (field == "limits")
                piece[key] = ordered::array({Short(p.limitMin), Short(p.limitMax)});
            else if (field == "mass")
                piece[key] = Short(p.mass);
            else if (field == "action")
                piece[key] = WordOf(kActions, p.action);
            else if (field == "target")
                piece[key] = p.target;
            else if (field == "delay")
                piece[key] = Short(p.delay);
            else if (field == "laps")
                piece[key] = p.laps;
            else if (field == "enemies")
                piece[key] = p.enemies;
            else if (field == "cones")
                piece[key] = p.cones;
            else if (field == "standing")
                piece[key] = p.standing;
            else if (field == "lifetime")
                piece[key] = p.lifetime;
        }
        j["pieces"].push_back(std::move(piece));
    }
    return j.dump(2) + "\n";
}

}  // namespace content
