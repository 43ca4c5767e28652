#pragma once
// The handful of numbers a car is made from, in metres and degrees, in the car's own space:
// x right, y up, z forward; the ground at y = 0 and the middle of the body's length at z = 0.
#include <string>

#include "platform/math/Color.h"

namespace content {

// Where a car with two body colours wears the second one.
enum class SecondPaint {
    None,
    Doors,      // the door panels between sill and waist, along the side windows
    Roof,       // the roof and its rails
    LowerBody,  // everything below `secondPaintHeight`
    CargoBox,   // the cargo box of a truck
};

// What a car carries behind its cab instead of a boot.
enum class Cargo {
    None,
    Bed,  // an open pickup bed between rails at waist height
    Box,  // a truck's cargo box, taller than the cab, behind a gap
};

// Small parts that only some cars have.
enum class Extra {
    None,
    RoofSign,    // a lit sign on the roof
    RearWing,    // a spoiler on the boot lid
    SpareWheel,  // a wheel on the tailgate
};

enum class RimStyle {
    Steel,
    Hubcap,
    TruckDisc,
    FiveSpoke,
    SplitSpoke,
    Turbine,
    Mesh,
    Dish,
    ThreeBlade,
    TenSpoke,
    Star,
};

struct CarDesign {
    // Size of the body.
    float length = 4.5f;
    float width = 1.8f;
    float height = 1.45f;  // the roof
    float groundClearance = 0.15f;

    // Wheels: radius and tyre width; axles 2 or 3, placed by the overhangs (from the body's
    // ends to the front and rearmost axle) and, on three axles, the two rear axles' spacing.
    float wheelRadius = 0.32f;
    float wheelWidth = 0.21f;
    int axles = 2;
    float frontOverhang = 0.9f;
    float rearOverhang = 1.0f;
    float rearAxleSpacing = 1.35f;
    // How far the suspension panel may raise and lower the body from where it is built; the
    // wheel arches leave room for the lowest setting.
    float highestBody = 0.08f;
    float lowestBody = -0.08f;

    // The side view: the nose's and bonnet's height, the bonnet's length from the nose to
    // the windscreen, the windscreen's rake from the vertical, the rear window's rake, the
    // boot's length from the tail to the rear window (0: the rear window comes down to the
    // tail, as on a hatchback) and its lid's height, the waist (where the side windows
    // start), and how much narrower the roof is than the waist on each side.
    float noseHeight = 0.75f;
    float bonnetHeight = 0.95f;
    float bonnetLength = 1.2f;
    float windscreenRake = 57;
    float rearWindowRake = 55;
    float bootLength = 0.95f;
    float bootHeight = 1.0f;
    float waistHeight = 0.93f;
    float tumblehome = 0.15f;

    // Side windows: up to `sideGlassLength` behind the windscreen (0: up to the rear pillar),
    // split by `sidePillars` pillars.
    float sideGlassLength = 0;
    int sidePillars = 1;

    Cargo cargo = Cargo::None;
    float cargoLength = 0;  // the bed or box, from the tail
    float cargoHeight = 0;  // the bed's floor, or the box's roof
    float cabLength = 0;    // a truck: nose to the back of the cab

    SecondPaint secondPaint = SecondPaint::None;
    float secondPaintHeight = 0;
    Extra extra = Extra::None;
    bool paintedBumpers = true;  // else black plastic
    RimStyle stockRim = RimStyle::Steel;
};

}  // namespace content
