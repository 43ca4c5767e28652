// Level files: a description written and read back is the same level, and a damaged or
// wrong file is refused whole with one message naming the file, the place and the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"

using content::LevelDescription;
using content::LevelError;
using content::LevelFile;
using content::Piece;
using content::PieceKind;
using content::TriggerAction;

namespace {

// A level with something of every kind, none of it at its default.
LevelDescription EveryKind() {
    LevelDescription level;
    level.name = "Yard";
    level.groundFinish = content::Finish::Concrete;
    level.spawn = {{1.5f, 0.3f, -2}, 45};
    level.camera = {{0, 4, -9.25f}, 60, 900};
    level.controls = {.pedals = true, .steering = false, .garage = true, .kit = false};
    level.flags = {.driftCheck = true, .scoreUI = true, .driftRecordMode = 3};
    level.timeLimit = 42.5f;
    level.props = {
        {"Jump", content::PropShape::Ramp, content::Finish::Stripes, {0, 0, 20}, {5, 1.4f, 8}, -30},
        {"Drum",
         content::PropShape::Cylinder,
         content::Finish::Asphalt,
         {4, 0, 9},
         {0.6f, 1, 0.6f},
         0}};
    // The further shapes, each in a finish that is not its own.
    using content::Finish;
    using content::PropShape;
    const std::pair<PropShape, Finish> more[] = {
        {PropShape::Cone, Finish::Stripes}, {PropShape::Crate, Finish::Concrete},
        {PropShape::Barrier, Finish::Kerb}, {PropShape::Road, Finish::Crate},
        {PropShape::Kerb, Finish::Road},    {PropShape::Box, Finish::Cone}};
    for (const auto& [shape, finish] : more)
        level.props.push_back({"Prop " + std::to_string(level.props.size()),
                               shape,
                               finish,
                               {1, 0, float(level.props.size())},
                               {0.5f, 0.75f, 12},
                               90});
    const auto piece = [](PieceKind kind, std::string name) {
        Piece p;
        p.kind = kind;
        p.name = std::move(name);
        p.position = {2, 0, 40};
        p.heading = 180;
        return p;
    };
    Piece cross = piece(PieceKind::Cross, "Cross");
    cross.speed = 12.5f, cross.pitch = -30;
    Piece catapult = piece(PieceKind::Catapult, "Catapult");
    catapult.launcher = content::Launcher::Zone, catapult.size = {3, 0.5f, 9};
    catapult.motorForce = 250000, catapult.motorSpeed = 150;
    catapult.limitMin = -5, catapult.limitMax = 75;
    Piece beam = piece(PieceKind::Beam, "Beam");
    beam.size = {0.3f, 0.3f, 5}, beam.mass = 90;
    Piece release = piece(PieceKind::Trigger, "Release");
    release.action = TriggerAction::Release, release.target = "Cross", release.delay = 0.4f;
    release.size = {6, 2, 1};
    Piece gateA = piece(PieceKind::Trigger, "Gate A");
    gateA.action = TriggerAction::Lap, gateA.target = "Gate B", gateA.laps = 2;
    Piece gateB = piece(PieceKind::Trigger, "Gate B");
    gateB.action = TriggerAction::Lap, gateB.target = "Gate A";
    Piece respawn = piece(PieceKind::Trigger, "Pit");
    respawn.action = TriggerAction::Respawn, respawn.target = "Start";
    Piece launch = piece(PieceKind::Trigger, "Launch");
    launch.action = TriggerAction::Catapult, launch.target = "Catapult";
    Piece finish = piece(PieceKind::Trigger, "Line");
    finish.action = TriggerAction::Finish;
    Piece park = piece(PieceKind::Trigger, "Bay");
    park.action = TriggerAction::Park, park.cones = true;
    Piece fall = piece(PieceKind::Trigger, "Pit edge");
    fall.action = TriggerAction::Fall, fall.enemies = 2;
    Piece standing = piece(PieceKind::EnemyCar, "Enemy 1");
    standing.standing = true;
    Piece heap = piece(PieceKind::Debris, "Heap");
    heap.size = {4, 1, 2}, heap.lifetime = 3;
    Piece marker = piece(PieceKind::FinishMarker, "Flag");
    marker.size = {3, 3, 3};
    level.pieces = {cross,
                    release,
                    gateA,
                    gateB,
                    respawn,
                    piece(PieceKind::SpawnPoint, "Start"),
                    catapult,
                    launch,
                    finish,
                    park,
                    fall,
                    standing,
                    piece(PieceKind::EnemyCar, "Enemy 2"),
                    heap,
                    marker,
                    beam,
                    piece(PieceKind::Robot, "Robot")};
    return level;
}

}  // namespace

TEST(LevelFile, WritesEveryFieldAndReadsTheSameLevelBack) {
    const LevelDescription level = EveryKind();
    const std::string text = LevelFile::Write(level);
    EXPECT_EQ(LevelFile::Parse(text, "yard.json"), level);
    // Numbers are written as short as they read back: a designer can edit the file.
    EXPECT_NE(text.find("1.4,"), std::string::npos) << text;
    EXPECT_EQ(text.find("1.399"), std::string::npos) << text;
    // What a kind does not have is not written, so the file reads back.
    EXPECT_EQ(nlohmann::json::parse(text)["pieces"].back().size(),
              4u);  // a robot: kind name position heading
}

TEST(LevelFile, FieldsLeftOutTakeTheirDefaults) {
    const LevelDescription level = LevelFile::Parse(
        R"({"format": 1, "name": "Bare", "spawn": {"position": [0, 1, 0]}})", "bare.json");
    EXPECT_TRUE(level.ground);
    EXPECT_EQ(level.camera, content::CameraSetting{});
    EXPECT_EQ(level.controls, content::DriveControls{});
    EXPECT_EQ(level.flags, content::LevelFlags{});
    EXPECT_TRUE(level.props.empty());
    EXPECT_TRUE(level.pieces.empty());
    // A prop without a finish wears its shape's own.
    using content::Finish;
    const std::pair<const char*, Finish> ownFinishes[] = {
        {"ramp", Finish::Concrete}, {"box", Finish::Concrete}, {"cylinder", Finish::Concrete},
        {"cone", Finish::Cone},     {"crate", Finish::Crate},  {"barrier", Finish::Concrete},
        {"road", Finish::Road},     {"kerb", Finish::Kerb}};
    for (const auto& [shape, finish] : ownFinishes) {
        const std::string text =
            R"({"format": 1, "name": "P", "spawn": {"position": [0, 1, 0]}, "props": [{"name": "P", "shape": ")" +
            std::string(shape) + R"(", "position": [0, 0, 0], "size": [1, 1, 1]}]})";
        const LevelDescription one = LevelFile::Parse(text, "props.json");
        ASSERT_EQ(one.props.size(), 1u) << shape;
        EXPECT_EQ(one.props[0].finish, finish) << shape;
        // And a prop made in code without a finish wears the same.
        EXPECT_EQ((content::Prop{.name = "P", .shape = one.props[0].shape}.finish), finish)
            << shape;
    }
    // A catapult's arm, motor and travel, a beam's box and weight, a cross thrown straight up.
    const LevelDescription course = LevelFile::Parse(R"({"format": 1, "name": "Course",
      "spawn": {"position": [0, 1, 0]},
      "pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0]},
                 {"kind": "trigger", "name": "Z", "action": "catapult", "target": "C",
                  "position": [0, 0, 0]},
                 {"kind": "beam", "name": "B", "position": [0, 0, 0]},
                 {"kind": "cross", "name": "X", "position": [0, 0, 0], "speed": 5}]})",
                                                     "course.json");
    const Piece defaults;
    const Piece& catapult = course.pieces[0];
    EXPECT_EQ(catapult.launcher, content::Launcher::Course);
    EXPECT_EQ(catapult.size, content::DefaultSize(PieceKind::Catapult));
    EXPECT_EQ(
        std::tie(catapult.motorForce, catapult.motorSpeed, catapult.limitMin, catapult.limitMax),
        std::tie(defaults.motorForce, defaults.motorSpeed, defaults.limitMin, defaults.limitMax));
    EXPECT_EQ(course.pieces[2].size, content::DefaultSize(PieceKind::Beam));
    EXPECT_EQ(course.pieces[2].mass, defaults.mass);
    EXPECT_EQ(course.pieces[3].pitch, 0);
    EXPECT_FALSE(
        LevelFile::Parse(
            R"({"format": 1, "name": "Void", "ground": "none", "spawn": {"position": [0, 1, 0]}})",
            "void.json")
            .ground);
}

namespace {

// A level file that is whole and right, which each case below spoils in one place.
const char* const kGood = R"({
  "format": 1, "name": "Good", "spawn": {"position": [0, 0.2, 0]},
  "props": [{"name": "Ramp", "shape": "ramp", "position": [0, 0, 20], "size": [4, 1, 6]}],
  "pieces": [{"kind": "cross", "name": "Cross", "position": [0, 0, 50], "speed": 10},
             {"kind": "trigger", "name": "Zone", "action": "release", "target": "Cross",
              "position": [0, 0, 40], "size": [8, 2, 1]}]
})";

struct BadFile {
    const char* what;
    const char* patch;  // merged into the good file (null deletes a field); or
    const char* text;   // the whole file
    const char* message;
};

const BadFile kBadFiles[] = {
    {"syntax error", nullptr, "{\"format\": 1,\n  \"name\": tru}",
     "bad.json: line 2, column 14: not JSON: invalid literal; last read: '\"name\": tru}'"},
    {"no object", nullptr, "[1, 2]", "bad.json: should be an object, not an array of 2"},
    {"nested too deep", nullptr, R"({"props": [[[[[[[[1]]]]]]]]})",
     "bad.json: nested deeper than the format goes"},
    {"number beyond any", nullptr, R"({"format": 1e999})",
     "bad.json: not JSON the game can read: [json.exception.out_of_range.406] number "
     "overflow parsing '1e999'"},
    {"unknown field spanning lines", R"({"a\nb": 1})", nullptr,
     "bad.json: /a\\nb: unknown field \"a\\nb\""},
    {"other format", R"({"format": 2})", nullptr,
     "bad.json: /format: this game reads format 1, not 2"},
    {"missing field", R"({"name": null})", nullptr, "bad.json: /name: missing field \"name\""},
    {"unknown field", R"({"gorund": "asphalt"})", nullptr,
     "bad.json: /gorund: unknown field \"gorund\""},
    {"unknown prop",
     R"({"props": [{"name": "P", "shape": "pyramid", "position": [0, 0, 0], "size": [1, 1, 1]}]})",
     nullptr,
     "bad.json: /props/0/shape: unknown prop shape \"pyramid\" (known: ramp, box, cylinder, "
     "cone, crate, barrier, road, kerb, water)"},
    {"unknown finish",
     R"({"props": [{"name": "P", "shape": "crate", "finish": "wood", "position": [0, 0, 0], "size": [1, 1, 1]}]})",
     nullptr,
     "bad.json: /props/0/finish: unknown finish \"wood\" (known: asphalt, concrete, stripes, "
     "crate, cone, road, kerb, water)"},
    {"prop without size", R"({"props": [{"name": "P", "shape": "box", "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /props/0/size: missing field \"size\""},
    {"size out of range",
     R"({"props": [{"name": "P", "shape": "box", "position": [0, 0, 0], "size": [1, 0, 1]}]})",
     nullptr, "bad.json: /props/0/size/1: 0 is out of range: above 0 up to 1000"},
    {"heading out of range", R"({"spawn": {"position": [0, 0, 0], "heading": 400}})", nullptr,
     "bad.json: /spawn/heading: 400 is out of range: from -360 to 360"},
    {"wrong type", R"({"spawn": {"position": [0, "1", 0]}})", nullptr,
     "bad.json: /spawn/position/1: should be a number, not the string \"1\""},
    {"two numbers for three", R"({"spawn": {"position": [0, 1]}})", nullptr,
     "bad.json: /spawn/position: should be three numbers [x, y, z], not an array of 2"},
    {"record slot beyond the profile's", R"({"flags": {"driftRecordMode": 10}})", nullptr,
     "bad.json: /flags/driftRecordMode: 10 is out of range: from 0 to 9"},
    {"record slot not whole", R"({"flags": {"driftRecordMode": 1.5}})", nullptr,
     "bad.json: /flags/driftRecordMode: should be a whole number, not 1.5"},
    {"a flag that is no flag", R"({"flags": {"driftCheck": 1}})", nullptr,
     "bad.json: /flags/driftCheck: should be true or false, not 1"},
    {"name holding a slash",
     R"({"props": [{"name": "A/B", "shape": "box", "position": [0, 0, 0], "size": [1, 1, 1]}]})",
     nullptr, "bad.json: /props/0/name: a name may not hold \"/\""},
    {"unknown piece", R"({"pieces": [{"kind": "ufo", "name": "U", "position": [0, 0, 0]}]})",
     nullptr,
     "bad.json: /pieces/0/kind: unknown piece kind \"ufo\" (known: trigger, catapult, cross, "
     "finishMarker, robot, spawnPoint, beam, enemyCar, debris)"},
    {"field of another kind",
     R"({"pieces": [{"kind": "robot", "name": "R", "position": [0, 0, 0], "speed": 3}]})", nullptr,
     "bad.json: /pieces/0/speed: unknown field \"speed\""},
    {"trigger with nothing to act on",
     R"({"pieces": [{"kind": "trigger", "name": "Zone", "action": "release", "position": [0, 0, 0]}]})",
     nullptr,
     "bad.json: /pieces/0/target: a release trigger acts on a cross: missing field \"target\""},
    {"trigger acting on no piece",
     R"({"pieces": [{"kind": "trigger", "name": "Zone", "action": "respawn", "target": "Nowhere", "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /pieces/0/target: no piece is named \"Nowhere\""},
    {"trigger acting on the wrong kind",
     R"({"pieces": [{"kind": "robot", "name": "R", "position": [0, 0, 0]},
                    {"kind": "trigger", "name": "Zone", "action": "catapult", "target": "R", "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /pieces/1/target: a catapult trigger acts on a catapult, not on \"R\""},
    {"lap gate paired with itself",
     R"({"pieces": [{"kind": "trigger", "name": "Gate", "action": "lap", "target": "Gate", "position": [0, 0, 0]}]})",
     nullptr,
     "bad.json: /pieces/0/target: a lap trigger acts on another lap trigger, not on \"Gate\""},
    {"a target for a trigger that takes none",
     R"({"pieces": [{"kind": "trigger", "name": "Line", "action": "finish", "target": "X", "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /pieces/0/target: unknown field \"target\""},
    {"unknown launcher",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0], "launcher": "trebuchet"}]})",
     nullptr,
     "bad.json: /pieces/0/launcher: unknown launcher \"trebuchet\" (known: course, xtreme, zone)"},
    {"catapult no zone arms",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0]}]})", nullptr,
     "bad.json: /pieces/0: a catapult is armed by one catapult trigger, not 0"},
    {"catapult armed by two zones",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0]},
                    {"kind": "trigger", "name": "Z1", "action": "catapult", "target": "C", "position": [0, 0, 0]},
                    {"kind": "trigger", "name": "Z2", "action": "catapult", "target": "C", "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /pieces/0: a catapult is armed by one catapult trigger, not 2"},
    {"two launchers in one level",
     R"({"pieces": [{"kind": "catapult", "name": "A", "position": [0, 0, 0]},
                    {"kind": "trigger", "name": "ZA", "action": "catapult", "target": "A", "position": [0, 0, 0]},
                    {"kind": "catapult", "name": "B", "position": [0, 0, 0], "launcher": "xtreme"},
                    {"kind": "trigger", "name": "ZB", "action": "catapult", "target": "B", "position": [0, 0, 0]}]})",
     nullptr,
     "bad.json: /pieces/2/launcher: the catapults of a level share one launcher: \"xtreme\" "
     "here, \"course\" on \"A\""},
    {"arm that cannot lie flat",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0], "limits": [10, 60]}]})",
     nullptr, "bad.json: /pieces/0/limits/0: 10 is out of range: from -180 to 0"},
    {"arm with no travel up",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0], "limits": [0, 0]}]})",
     nullptr, "bad.json: /pieces/0/limits/1: 0 is out of range: above 0 up to 180"},
    {"limits that are no pair",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0], "limits": 60}]})",
     nullptr, "bad.json: /pieces/0/limits: should be two numbers [min, max], not 60"},
    {"motor that does not turn",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0], "motor": {"speed": 0}}]})",
     nullptr, "bad.json: /pieces/0/motor/speed: 0 is out of range: above 0 up to 2000"},
    {"motor field it does not have",
     R"({"pieces": [{"kind": "catapult", "name": "C", "position": [0, 0, 0], "motor": {"torque": 5}}]})",
     nullptr, "bad.json: /pieces/0/motor/torque: unknown field \"torque\""},
    {"weightless beam",
     R"({"pieces": [{"kind": "beam", "name": "B", "position": [0, 0, 0], "mass": 0}]})", nullptr,
     "bad.json: /pieces/0/mass: 0 is out of range: above 0 up to 10000"},
    {"cross thrown below the ground",
     R"({"pieces": [{"kind": "cross", "name": "X", "position": [0, 0, 0], "speed": 5, "pitch": 120}]})",
     nullptr, "bad.json: /pieces/0/pitch: 120 is out of range: from -90 to 90"},
    {"pitch on a piece that has none",
     R"({"pieces": [{"kind": "beam", "name": "B", "position": [0, 0, 0], "pitch": 10}]})", nullptr,
     "bad.json: /pieces/0/pitch: unknown field \"pitch\""},
    {"time limit out of range", R"({"timeLimit": -1})", nullptr,
     "bad.json: /timeLimit: -1 is out of range: from 0 to 3600"},
    {"cones on a finish line",
     R"({"pieces": [{"kind": "trigger", "name": "Line", "action": "finish", "cones": true, "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /pieces/0/cones: unknown field \"cones\""},
    {"debris never cleared",
     R"({"pieces": [{"kind": "debris", "name": "Heap", "lifetime": 0, "position": [0, 0, 0]}]})",
     nullptr, "bad.json: /pieces/0/lifetime: 0 is out of range: from 1 to 600"},
    // One standing car and two that may come: at least one of those two comes, so two are sure.
    {"more enemies to push in than the level is sure to have",
     R"({"pieces": [{"kind": "enemyCar", "name": "E1", "standing": true, "position": [0, 0, 0]},
                    {"kind": "enemyCar", "name": "E2", "position": [3, 0, 0]},
                    {"kind": "enemyCar", "name": "E3", "position": [6, 0, 0]},
                    {"kind": "trigger", "name": "Pit", "action": "fall", "enemies": 3, "position": [0, -5, 0]}]})",
     nullptr,
     "bad.json: /pieces/3/enemies: 3 enemy cars to push in, but the level is sure to have only "
     "2"},
    {"enemies to push in with none on the course",
     R"({"pieces": [{"kind": "trigger", "name": "Pit", "action": "fall", "enemies": 1, "position": [0, -5, 0]}]})",
     nullptr,
     "bad.json: /pieces/0/enemies: 1 enemy cars to push in, but the level is sure to have only "
     "0"},
    {"two pieces of one name",
     R"({"pieces": [{"kind": "robot", "name": "R", "position": [0, 0, 0]}, {"kind": "robot", "name": "R", "position": [1, 0, 0]}]})",
     nullptr, "bad.json: /pieces/1/name: a second piece named \"R\""},
};

}  // namespace

TEST(LevelFile, RefusesADamagedOrWrongFileWithOneMessageNamingThePlace) {
    ASSERT_NO_THROW(LevelFile::Parse(kGood, "good.json"));
    for (const BadFile& bad : kBadFiles) {
        std::string text = bad.text ? bad.text : "";
        if (bad.patch) {
            nlohmann::json document = nlohmann::json::parse(kGood);
            document.merge_patch(nlohmann::json::parse(bad.patch));
            text = document.dump();
        }
        try {
            LevelFile::Parse(text, "bad.json");
            ADD_FAILURE() << bad.what << ": taken";
        } catch (const LevelError& e) {
            EXPECT_EQ(std::string(e.what()), bad.message) << bad.what;
        }
    }
}

TEST(LevelFile, NamesAFileThatCannotBeReadOrIsTooLong) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("levelfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto message = [](const std::filesystem::path& file, const std::string& label) {
        try {
            LevelFile::Read(file, label);
        } catch (const LevelError& e) {
            return std::string(e.what());
        }
        return std::string("taken");
    };
    EXPECT_EQ(message(folder / "missing.json", "levels/missing.json"),
              "levels/missing.json: cannot read the file");
    std::ofstream(folder / "long.json") << std::string(LevelFile::kMaxBytes + 1, ' ');
    EXPECT_EQ(message(folder / "long.json", "levels/long.json"),
              "levels/long.json: larger than " + std::to_string(LevelFile::kMaxBytes) + " bytes");
    std::filesystem::remove_all(folder);
}
