#pragma once
// What one car is made of: its meshes and materials, where its parts go, and its catalogue
// data. Made once (see CarLibrary) and shared by every object built of that car, so a colour
// written to one of its materials shows on all of them, in the garage and in a level.
#include <array>
#include <memory>
#include <vector>

#include "content/cars/BodyShell.h"
#include "content/cars/CarFittings.h"
#include "content/cars/CarModels.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"

namespace content {

// Materials every car shares: nothing in the game recolours them.
struct CommonMaterials {
    std::shared_ptr<engine::Material> tyre, trim, headlamp, tailLamp, sign, mirror;
    static CommonMaterials Make();
};

struct CarAssets {
    int carIndex = 0;
    const CarModel* model = nullptr;
    std::string name;
    int price = 0;

    // The catalogue's flags and the suspension panel's limits.
    bool isSticker = true;
    bool isFlag = true;
    bool moreWheels = false;
    engine::Vector3 MaxMinPosPodveska{0, 0, 0};  // x: highest body height, y: lowest

    // The materials the look is changed through. ColorAutoMat: body paint ("_Color",
    // "_Glossiness"); ColorAutoMat2: the second body colour, null on one-colour cars;
    // ColorClassMat: glass, black, its opacity the tint (0: clear); ColorSalonMat: interior;
    // StockColorDisk: the stock rims.
    std::shared_ptr<engine::Material> ColorAutoMat, ColorAutoMat2, ColorClassMat, ColorSalonMat,
        StockColorDisk;
    CommonMaterials common;

    // The body (with its bumpers, lamps and the cabin's lining): its sub-mesh slots, and the
    // material lists its renderers start with.
    BodyShell shell;
    std::vector<std::shared_ptr<engine::Material>> bodyMaterials;
    // Slot of the bonnet sticker in the body renderer's list, of the flag in the rear
    // window's list; -1 on a car that takes none.
    int numberMatStickHood = -1;
    int numberMatStickGlass = -1;

    std::shared_ptr<engine::Mesh> mirrors;
    Interior interior;
    // The body deformer's settings, from the car's crash numbers and its length of bonnet.
    struct Crumple {
        float minCollisionVelocity = 3;
        float maxCollisionVelocity = 30;
        float deformationMagnitudeScale = 1;
    } crumple;
    std::shared_ptr<engine::Mesh> extra;  // roof sign or rear wing; null for none
    std::vector<std::shared_ptr<engine::Material>> extraMaterials;
    bool spareWheel = false;
    engine::Vector3 spareWheelPlace{0, 0, 0};
    // The roof kit of flashing lights, on the cars that carry one.
    bool lightKit = false;
    RoofKitPlace roofKit;

    // Wheels: the stock wheel's unit mesh, each mount's place in the car (front left, front
    // right, rear left, rear right, then the second rear axle's left and right), and the
    // local scale that sizes a unit wheel to this car: (tyre width, radius, radius).
    std::shared_ptr<engine::Mesh> stockWheel;
    std::vector<engine::Vector3> wheelMounts;
    engine::Vector3 wheelScale{1, 1, 1};
};

// Car carIndex's shapes and numbers, its materials left null: everything of the car that
// never changes once made (a dent changes the body's own copy of its mesh), which engines
// that follow one another share. Its stock wheels show `stockWheel`. Throws as
// BuildCarAssets does.
CarAssets BuildCarShapes(int carIndex, std::shared_ptr<engine::Mesh> stockWheel);
// Gives a car made by BuildCarShapes materials of its own, new ones: the game recolours them,
// so every engine paints its cars afresh.
void PaintCar(CarAssets& car, const CommonMaterials& common);

// Car carIndex's assets; its stock wheels show `stockWheel` (a unit wheel of the car's stock
// rim style, which cars of the same style share). Throws std::out_of_range for an index
// outside the catalogue and std::invalid_argument for numbers that make no car.
CarAssets BuildCarAssets(int carIndex, const CommonMaterials& common,
                         std::shared_ptr<engine::Mesh> stockWheel);

}  // namespace content
