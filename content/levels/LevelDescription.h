#pragma once
// One driving scene as data: the ground, the static props, where the player's car appears,
// the camera, the drive controls, the level's flags and its game pieces. Written in code
// (a generator) or read from a level file (LevelFile); LevelBuilder turns it into a scene.
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace content {

// The geometry of a static prop, scaled to its size: a ramp rises along its heading; walls
// are boxes; crates are boxes in wooden slats; cones are traffic cones; a barrier is a
// jersey barrier, a road piece a flat strip with lane markings and a kerb piece a low
// striped kerb, each running along its heading; water is a still sheet that mirrors what
// stands about it, which cars drive through.
enum class PropShape { Ramp, Box, Cylinder, Cone, Crate, Barrier, Road, Kerb, Water };
// The surface a prop or the ground is dressed in.
enum class Finish { Asphalt, Concrete, Stripes, Crate, Cone, Road, Kerb, Water };

// What a prop of a shape is dressed in unless told otherwise.
constexpr Finish OwnFinish(PropShape shape) {
    switch (shape) {
        case PropShape::Crate:
            return Finish::Crate;
        case PropShape::Cone:
            return Finish::Cone;
        case PropShape::Road:
            return Finish::Road;
        case PropShape::Kerb:
            return Finish::Kerb;
        case PropShape::Water:
            return Finish::Water;
        default:
            return Finish::Concrete;
    }
}

// A solid piece of the set, collided with as its shape.
struct Prop {
    std::string name;
    PropShape shape = PropShape::Box;
    Finish finish = OwnFinish(shape);
    // A box's or a crate's middle; the middle of the base of every other shape.
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 size{1, 1, 1};  // width, height, length in metres
    float heading = 0;              // degrees about the vertical

    bool operator==(const Prop&) const = default;
};

// What a trigger zone does to the player's car that drives into it.
enum class TriggerAction {
    Finish,    // the level is won
    Park,      // the car has parked: the level is won (`cones` around the place go)
    Lose,      // a solid obstacle: touching it loses the level
    Fall,      // the car fell out of the course: the level is lost; `enemies` enemy cars
               // falling in win it
    Respawn,   // the car is put back at a spawn point (target)
    Release,   // a cross (target) is flung after `delay` seconds
    Lap,       // one of a pair of lap gates (target: the other gate), finishing after `laps`
    Catapult,  // arms a catapult (target) and shows its start button
};

// A game piece of the level: what the level modes play with. Every piece has a name unique
// in its level, by which a trigger zone names what it acts on.
// An enemy car stands on the course to be pushed into a fall zone: from the start when
// `standing`, else one of those a random few of which come (EnemyCarSpawn). Debris blocks the
// way until it is cleared after `lifetime` seconds.
enum class PieceKind {
    Trigger,
    Catapult,
    Cross,
    FinishMarker,
    Robot,
    SpawnPoint,
    Beam,
    EnemyCar,
    Debris
};

// Which launcher fires a level's catapults (one launcher, of one kind, per level): the
// crash-course launcher or the Xtreme one, both firing the catapult whose zone the car
// entered last by its number, or the one whose catapults each carry their own arm.
enum class Launcher { Course, Xtreme, Zone };

struct Piece {
    PieceKind kind = PieceKind::SpawnPoint;
    std::string name;
    engine::Vector3 position{0, 0, 0};
    float heading = 0;
    engine::Vector3 size{1, 1, 1};  // a trigger zone's or finish marker's box
    // A trigger zone's: what it does, the piece it acts on, and the numbers of its action.
    TriggerAction action = TriggerAction::Finish;
    std::string target;
    float delay = 0;  // Release: seconds before the cross goes
    int laps = 0;     // Lap: further passes through this gate before the finish
    float speed = 0;  // a cross's launch speed, metres a second
    float pitch = 0;  // a cross's lean from straight up toward its heading, degrees
    // A catapult's: its launcher, its arm (the box of `size`, turning about its front edge,
    // the free end rising), the arm's motor and its travel from lying flat.
    Launcher launcher = Launcher::Course;
    float motorForce = 600000;  // newton-metres at most
    float motorSpeed = 200;     // degrees a second
    float limitMin = 0, limitMax = 60;
    float mass = 120;       // a beam's, kilograms
    int enemies = 0;        // Fall: enemy cars to push in for the win; 0: none
    bool cones = false;     // Park: cones stand around the place, its entry (-z side) open
    bool standing = false;  // an enemy car there from the start
    int lifetime = 5;       // debris: whole seconds before it is cleared

    bool operator==(const Piece&) const = default;
};

// A piece's box when its file gives none: a catapult's arm, a beam, a zone.
inline engine::Vector3 DefaultSize(PieceKind kind) {
    if (kind == PieceKind::Catapult) return {4, 0.3f, 8};
    if (kind == PieceKind::Beam) return {0.4f, 0.4f, 6};
    return {1, 1, 1};
}

// Where the car appears.
struct SpawnPose {
    engine::Vector3 position{0, 0.2f, 0};
    float heading = 0;  // degrees about the vertical

    bool operator==(const SpawnPose&) const = default;
};

// The chase camera: where it starts behind the spawn, and its lens.
struct CameraSetting {
    engine::Vector3 offset{0, 2.8f, -7.5f};  // from the spawn position
    float fieldOfView = 55;                  // degrees, vertical
    float farClip = 600;                     // metres

    bool operator==(const CameraSetting&) const = default;
};

// Which on-screen controls the drive shows; the paths stay those of the full set.
struct DriveControls {
    bool pedals = true;    // Gas, Brake
    bool steering = true;  // Left, Right
    bool garage = true;    // the way back to the garage
    bool kit = true;       // the roof kit's buttons, for a car with a kit fitted

    bool operator==(const DriveControls&) const = default;
};

// What the car set-up switches for the level.
struct LevelFlags {
    bool driftCheck = false;  // drift scoring is on
    bool scoreUI = false;     // the car gets the run score
    int driftRecordMode = 0;  // the profile's drift record slot of the level; 0: none

    bool operator==(const LevelFlags&) const = default;
};

struct LevelDescription {
    // The drift record slots a profile holds: driftRecordMode lies below this.
    static constexpr int kDriftRecordSlots = 10;

    std::string name;    // shown in the choice of drive
    bool ground = true;  // the flat ground under everything
    Finish groundFinish = Finish::Asphalt;
    std::vector<Prop> props;
    SpawnPose spawn;
    CameraSetting camera;
    DriveControls controls;
    LevelFlags flags;
    std::vector<Piece> pieces;
    float timeLimit = 0;  // seconds to win the level in; 0: no countdown

    bool operator==(const LevelDescription&) const = default;
};

}  // namespace content
