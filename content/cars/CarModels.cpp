#include "content/cars/CarModels.h"

namespace content {

namespace {

using Drive = engine::VehicleController::DriveWheels;

// The reference s writes straight into m.design, so nothing has to be copied back before the
// return. Motor force over mass is a handy figure when balancing the cars: 3600 / 1050 is about
// 3.4 here, against 7.3 for the SportsCar and 2.7 for the Truck.
CarModel Hatchback() {
    CarModel m;
    m.name = "Pipit";
    m.price = 0;
    CarDesign& s = m.design;
    s.length = 3.85f, s.width = 1.72f, s.height = 1.48f, s.groundClearance = 0.14f;
    s.wheelRadius = 0.30f, s.wheelWidth = 0.19f, s.frontOverhang = 0.72f, s.rearOverhang = 0.62f;
    s.noseHeight = 0.78f, s.bonnetHeight = 0.97f, s.bonnetLength = 0.95f, s.windscreenRake = 58;
    // A bootLength of 0 still comes with a bootHeight, here and in the other models without a
    // boot. Each model that sets both keeps bootHeight a little above waistHeight, here 0.97 over
    // 0.93.
    s.bootLength = 0, s.bootHeight = 0.97f, s.rearWindowRake = 22, s.waistHeight = 0.93f;
    s.tumblehome = 0.14f, s.stockRim = RimStyle::Hubcap;
    m.paint = {0.85f, 0.2f, 0.15f};
    m.mass = 1050, m.motorForce = 3600, m.brakeForce = 9000, m.drive = Drive::Front;
    return m;
}

CarModel Saloon() {
    CarModel m;
    // Makes CarLibrary::Fit put the flashing-light kit on the roof when the car is built with
    // fittings.
    m.lightKit = true;
    m.name = "Orvane";
    m.price = 4000;
    CarDesign& s = m.design;
    s.length = 4.65f, s.width = 1.80f, s.height = 1.45f;
    // Wheel size, ground clearance, nose, bonnet and waist heights, brake force and driven wheels
    // are left at their defaults, so this car follows any change to those.
    s.frontOverhang = 0.92f, s.rearOverhang = 1.05f, s.bonnetLength = 1.25f;
    s.windscreenRake = 57, s.rearWindowRake = 55, s.bootLength = 0.95f, s.bootHeight = 1.0f;
    s.stockRim = RimStyle::Steel;
    m.paint = {0.2f, 0.3f, 0.55f};
    m.mass = 1350, m.motorForce = 4600;
    return m;
}

CarModel Estate() {
    CarModel m;
    m.name = "Bramling";
    m.price = 6500;
    CarDesign& s = m.design;
    s.length = 4.78f, s.width = 1.82f, s.height = 1.50f, s.groundClearance = 0.16f;
    s.frontOverhang = 0.9f, s.rearOverhang = 1.08f, s.bonnetLength = 1.2f, s.bonnetHeight = 0.97f;
    // The 14 degree rear window is much steeper than the Saloon's 55, which together with the zero
    // bootLength carries the roofline on to the tail.
    s.windscreenRake = 57, s.bootLength = 0, s.bootHeight = 1.0f, s.rearWindowRake = 14;
    s.waistHeight = 0.95f, s.stockRim = RimStyle::Hubcap;
    m.paint = {0.3f, 0.45f, 0.3f};
    m.mass = 1450, m.motorForce = 4800;
    return m;
}

CarModel Taxi() {
    CarModel m;
    m.name = "Tollo";
    m.price = 9000;
    CarDesign& s = m.design;
    s.length = 4.72f, s.width = 1.82f, s.height = 1.52f, s.groundClearance = 0.16f;
    s.frontOverhang = 0.9f, s.rearOverhang = 1.02f, s.bonnetLength = 1.2f, s.bonnetHeight = 0.98f;
    s.windscreenRake = 55, s.rearWindowRake = 50, s.bootLength = 0.9f, s.bootHeight = 1.02f;
    s.waistHeight = 0.95f;
    // Two fields share a name: s.secondPaint picks the part that gets the second colour, and
    // m.secondPaint below is that colour. A two-tone car needs both.
    s.secondPaint = SecondPaint::Roof, s.extra = Extra::RoofSign, s.stockRim = RimStyle::Hubcap;
    m.paint = {0.95f, 0.75f, 0.1f}, m.secondPaint = {0.1f, 0.1f, 0.1f};
    m.mass = 1400, m.motorForce = 4700;
    return m;
}

CarModel Police() {
    CarModel m;
    m.lightKit = true;
    m.name = "Warden";
    m.price = 12000;
    // Without stickers, the built car has a null HoodMeshRend and a sticker slot of -1, which code
    // that applies a look has to allow for.
    m.isSticker = false;
    CarDesign& s = m.design;
    s.length = 4.85f, s.width = 1.85f, s.height = 1.47f, s.groundClearance = 0.15f;
    s.wheelRadius = 0.33f, s.wheelWidth = 0.22f, s.frontOverhang = 0.95f, s.rearOverhang = 1.08f;
    s.bonnetLength = 1.3f, s.bonnetHeight = 0.96f, s.windscreenRake = 58, s.rearWindowRake = 56;
    s.bootLength = 1.0f, s.bootHeight = 1.0f, s.waistHeight = 0.95f;
    s.secondPaint = SecondPaint::Doors, s.stockRim = RimStyle::Steel;
    m.paint = {0.08f, 0.1f, 0.2f}, m.secondPaint = {0.95f, 0.95f, 0.95f};
    m.mass = 1550, m.motorForce = 6500, m.brakeForce = 14000;
    return m;
}

CarModel Pickup() {
    CarModel m;
    m.lightKit = true;
    m.name = "Haulby";
    m.price = 15000;
    CarDesign& s = m.design;
    s.length = 5.25f, s.width = 1.86f, s.height = 1.78f, s.groundClearance = 0.22f;
    s.wheelRadius = 0.37f, s.wheelWidth = 0.24f, s.frontOverhang = 0.9f, s.rearOverhang = 1.15f;
    // The two limits have opposite signs: each model that sets them gives a positive highestBody
    // and a negative lowestBody.
    s.highestBody = 0.12f, s.lowestBody = -0.06f;
    s.noseHeight = 1.0f, s.bonnetHeight = 1.15f, s.bonnetLength = 1.45f, s.windscreenRake = 55;
    s.rearWindowRake = 4, s.waistHeight = 1.2f, s.tumblehome = 0.1f, s.sideGlassLength = 0.95f;
    // A cargo kind goes with its own length and height, and takes the place of the boot figures,
    // which are not set here.
    s.sidePillars = 0, s.cargo = Cargo::Bed, s.cargoLength = 1.75f, s.cargoHeight = 0.86f;
    s.paintedBumpers = false, s.stockRim = RimStyle::Steel;
    m.paint = {0.6f, 0.6f, 0.62f};
    m.mass = 1900, m.motorForce = 6500, m.brakeForce = 16000, m.drive = Drive::All;
    m.suspensionRestLength = 0.25f;
    return m;
}

CarModel Van() {
    CarModel m;
    m.name = "Parcelo";
    m.price = 18000;
    CarDesign& s = m.design;
    s.length = 5.0f, s.width = 1.95f, s.height = 2.15f, s.groundClearance = 0.17f;
    s.wheelRadius = 0.33f, s.wheelWidth = 0.22f, s.frontOverhang = 0.85f, s.rearOverhang = 1.0f;
    // noseHeight stays below bonnetHeight in each model that sets both, here 0.92 under 1.1.
    s.noseHeight = 0.92f, s.bonnetHeight = 1.1f, s.bonnetLength = 0.75f, s.windscreenRake = 50;
    s.bootLength = 0, s.bootHeight = 1.12f, s.rearWindowRake = 3, s.waistHeight = 1.1f;
    s.tumblehome = 0.06f, s.sideGlassLength = 0.95f, s.sidePillars = 0;
    s.paintedBumpers = false, s.stockRim = RimStyle::Steel;
    m.paint = {0.92f, 0.92f, 0.9f};
    m.mass = 2100, m.motorForce = 6000, m.brakeForce = 17000, m.drive = Drive::Front;
    return m;
}

CarModel OffRoader() {
    CarModel m;
    m.name = "Crag";
    m.price = 24000;
    CarDesign& s = m.design;
    s.length = 4.5f, s.width = 1.88f, s.height = 1.85f, s.groundClearance = 0.25f;
    s.wheelRadius = 0.40f, s.wheelWidth = 0.26f, s.frontOverhang = 0.78f, s.rearOverhang = 0.88f;
    s.highestBody = 0.15f, s.lowestBody = -0.05f;
    s.noseHeight = 1.1f, s.bonnetHeight = 1.2f, s.bonnetLength = 1.25f, s.windscreenRake = 32;
    s.bootLength = 0, s.bootHeight = 1.22f, s.rearWindowRake = 6, s.waistHeight = 1.2f;
    s.tumblehome = 0.07f;
    // The spare is no extra mesh: BuildCar hangs a copy of the stock wheel on the tail, at the
    // same scale as the road wheels, so a change of stockRim changes it as well.
    s.extra = Extra::SpareWheel, s.paintedBumpers = false, s.stockRim = RimStyle::TruckDisc;
    m.paint = {0.35f, 0.38f, 0.25f};
    m.mass = 2000, m.motorForce = 7500, m.brakeForce = 17000, m.drive = Drive::All;
    // The longest rest length set in this table; BuildCar hands it to the vehicle controller of a
    // driving build only.
    m.suspensionRestLength = 0.3f;
    return m;
}

CarModel Coupe() {
    CarModel m;
    m.name = "Solenne";
    m.price = 30000;
    CarDesign& s = m.design;
    s.length = 4.55f, s.width = 1.83f, s.height = 1.34f, s.groundClearance = 0.13f;
    s.wheelRadius = 0.32f, s.wheelWidth = 0.23f, s.frontOverhang = 0.92f, s.rearOverhang = 1.0f;
    s.highestBody = 0.06f, s.lowestBody = -0.07f;
    s.noseHeight = 0.72f, s.bonnetHeight = 0.9f, s.bonnetLength = 1.35f, s.windscreenRake = 62;
    s.rearWindowRake = 68, s.bootLength = 0.6f, s.bootHeight = 0.95f, s.waistHeight = 0.88f;
    s.sidePillars = 0, s.stockRim = RimStyle::FiveSpoke;
    m.paint = {0.5f, 0.1f, 0.45f};
    // Motor force over mass is 5 here, between the Police car's 4.2 and the SportsCar's 7.3.
    m.mass = 1400, m.motorForce = 7000, m.brakeForce = 14000;
    return m;
}

CarModel SportsCar() {
    CarModel m;
    m.name = "Strix";
    m.price = 45000;
    CarDesign& s = m.design;
    s.length = 4.35f, s.width = 1.94f, s.height = 1.16f, s.groundClearance = 0.11f;
    s.wheelRadius = 0.33f, s.wheelWidth = 0.27f, s.frontOverhang = 0.95f, s.rearOverhang = 0.9f;
    s.highestBody = 0.04f, s.lowestBody = -0.06f;
    s.noseHeight = 0.6f, s.bonnetHeight = 0.8f, s.bonnetLength = 1.45f, s.windscreenRake = 66;
    s.rearWindowRake = 73, s.bootLength = 0.48f, s.bootHeight = 0.86f, s.waistHeight = 0.8f;
    s.tumblehome = 0.17f, s.sidePillars = 0;
    // TenSpoke is also custom wheel 7, so that rim has the same mesh as this car's stock wheels.
    s.extra = Extra::RearWing, s.stockRim = RimStyle::TenSpoke;
    m.paint = {0.95f, 0.45f, 0.05f};
    m.mass = 1300, m.motorForce = 9500, m.brakeForce = 15000;
    return m;
}

CarModel Bus() {
    CarModel m;
    m.name = "Omnibo";
    m.price = 55000;
    m.isSticker = false;
    m.isFlag = false;
    CarDesign& s = m.design;
    s.length = 11.8f, s.width = 2.5f, s.height = 3.05f, s.groundClearance = 0.3f;
    s.wheelRadius = 0.5f, s.wheelWidth = 0.3f, s.axles = 3;
    s.frontOverhang = 2.4f, s.rearOverhang = 2.5f, s.rearAxleSpacing = 1.45f;
    s.highestBody = 0.05f, s.lowestBody = -0.05f;
    s.noseHeight = 1.22f, s.bonnetHeight = 1.26f, s.bonnetLength = 0.34f, s.windscreenRake = 7;
    s.bootLength = 0, s.bootHeight = 1.3f, s.rearWindowRake = 3, s.waistHeight = 1.25f;
    s.tumblehome = 0.04f, s.sidePillars = 7;
    s.secondPaint = SecondPaint::LowerBody, s.secondPaintHeight = 0.75f;
    s.paintedBumpers = false, s.stockRim = RimStyle::TruckDisc;
    m.paint = {0.1f, 0.45f, 0.75f}, m.secondPaint = {0.9f, 0.9f, 0.9f};
    m.mass = 11000, m.motorForce = 30000, m.brakeForce = 90000;
    m.suspensionRestLength = 0.25f;
    m.crumpleAt = 70 / 3.6f;  // a flat front with the driver behind it: little to give
    return m;
}

CarModel Truck() {
    CarModel m;
    m.name = "Trundle";
    m.price = 70000;
    m.isSticker = false;
    m.isFlag = false;
    CarDesign& s = m.design;
    s.length = 9.0f, s.width = 2.48f, s.height = 2.9f, s.groundClearance = 0.32f;
    s.wheelRadius = 0.52f, s.wheelWidth = 0.32f, s.axles = 3;
    s.frontOverhang = 1.35f, s.rearOverhang = 1.6f, s.rearAxleSpacing = 1.35f;
    s.highestBody = 0.05f, s.lowestBody = -0.05f;
    s.noseHeight = 1.28f, s.bonnetHeight = 1.32f, s.bonnetLength = 0.28f, s.windscreenRake = 10;
    s.waistHeight = 1.32f, s.tumblehome = 0.03f, s.sideGlassLength = 1.0f, s.sidePillars = 0;
    s.cargo = Cargo::Box, s.cabLength = 2.1f, s.cargoLength = 6.5f, s.cargoHeight = 3.4f;
    s.secondPaint = SecondPaint::CargoBox, s.paintedBumpers = false,
    s.stockRim = RimStyle::TruckDisc;
    m.paint = {0.75f, 0.1f, 0.1f}, m.secondPaint = {0.85f, 0.85f, 0.8f};
    m.mass = 12000, m.motorForce = 32000, m.brakeForce = 100000;
    m.suspensionRestLength = 0.25f;
    m.crumpleAt = 70 / 3.6f;  // a flat front with the driver behind it: little to give
    return m;
}

}  // namespace

// The position in the list is the car index, so Hatchback is 0, Taxi 3 and Truck 11, and inserting
// a car in the middle renumbers those after it. CarLibrary::Car reads an entry for each index
// below kCarCount, so the two must agree. The table is built on the first call and never changes,
// so references into it stay good until the program ends.
const std::vector<CarModel>& CarModels() {
    static const std::vector<CarModel> models = {
        Hatchback(), Saloon(),    Estate(), Taxi(),      Police(), Pickup(),
        Van(),       OffRoader(), Coupe(),  SportsCar(), Bus(),    Truck(),
    };
    return models;
}

}  // namespace content
