#include "content/cars/CarAssets.h"

#include <stdexcept>
#include <string>

#include "content/cars/LightKit.h"
#include "showroom/CarMaterials.h"

namespace content {

using engine::Color;
using engine::Material;

namespace {

constexpr float kPaintLacquer = 0.35f;

std::shared_ptr<Material> MakeMaterial(std::string name, Color colour, float glossiness = 0,
                                       const char* shader = "Standard") {
    auto m = std::make_shared<Material>(std::move(name));
    m->shader = shader;
    m->SetColor(colour);
    m->DeclareFloat("_Glossiness", glossiness);
    return m;
}

std::shared_ptr<Material> MakeLamp(std::string name, Color colour, Color glow) {
    auto m = MakeMaterial(std::move(name), colour, 0.8f);
    m->SetColor("_EmissionColor", glow);
    return m;
}

}  // namespace

CommonMaterials CommonMaterials::Make() {
    CommonMaterials c;
    c.tyre = MakeMaterial("Tyre", {0.06f, 0.06f, 0.065f}, 0.1f);
    c.trim = MakeMaterial("Trim", {0.05f, 0.05f, 0.055f}, 0.3f);
    c.headlamp = MakeLamp("Headlamp", {0.95f, 0.95f, 0.9f}, {0.6f, 0.6f, 0.55f});
    c.tailLamp = MakeLamp("Tail lamp", {0.75f, 0.05f, 0.05f}, {0.4f, 0.02f, 0.02f});
    c.sign = MakeLamp("Sign", {1, 0.85f, 0.3f}, {0.5f, 0.4f, 0.1f});
    c.mirror = MakeMaterial("Mirror", {0.65f, 0.7f, 0.75f}, 1);
    return c;
}

CarAssets BuildCarShapes(int carIndex, std::shared_ptr<engine::Mesh> stockWheel) {
    const auto& models = CarModels();
    if (carIndex < 0 || carIndex >= static_cast<int>(models.size()))
        throw std::out_of_range("no car " + std::to_string(carIndex));
    const CarModel& model = models[carIndex];
    const CarDesign& design = model.design;
    const BodyProfile profile(design);

    CarAssets a;
    a.carIndex = carIndex;
    a.model = &model;
    a.name = model.name;
    a.price = model.price;
    a.isSticker = model.isSticker;
    a.isFlag = model.isFlag;
    a.moreWheels = model.moreWheels();
    a.MaxMinPosPodveska = {design.highestBody, design.lowestBody, 0};

    a.shell = MakeBodyShell(profile, a.isSticker, a.isFlag, model.name);
    // Without a sticker the sheet over the bonnet shows the paint it lies on.
    a.numberMatStickHood = a.shell.sticker;
    a.numberMatStickGlass = a.shell.flagWindow ? 0 : -1;

    a.mirrors = MakeMirrors(profile, model.name);
    a.interior = MakeInterior(profile, model.name);
    const float bumperToCabin = a.shell.detailPlaces.plateFront.z - profile.windscreenBase();
    a.crumple = {model.dentFrom, model.crumpleAt, model.crumpleShare * bumperToCabin};
    a.extra = MakeExtra(profile, model.name);
    a.spareWheel = design.extra == Extra::SpareWheel;
    if (a.spareWheel) a.spareWheelPlace = SpareWheelPlace(profile);
    a.lightKit = model.lightKit;
    if (a.lightKit) a.roofKit = MakeRoofKitPlace(profile, kLightKitWidth);

    a.stockWheel = std::move(stockWheel);
    a.wheelScale = {design.wheelWidth, design.wheelRadius, design.wheelRadius};
    const auto& axles = profile.axles();
    const float x = profile.halfTrack();
    // Front axle, then the rear axle nearest the front, then (three axles) the last one.
    for (size_t k = 0; k < axles.size(); ++k)
        for (float side : {-1.0f, 1.0f})
            a.wheelMounts.push_back({side * x, design.wheelRadius, axles[k]});
    return a;
}

void PaintCar(CarAssets& a, const CommonMaterials& common) {
    const CarModel& model = *a.model;
    const CarDesign& design = model.design;
    a.common = common;

    a.ColorAutoMat = MakeMaterial(model.name + " paint", model.paint);
    a.ColorAutoMat->SetColor(kFactoryColor, model.paint);
    // Car paint is lacquered: even a flat finish ("_Glossiness" 0) shows the sky at a slant.
    a.ColorAutoMat->SetFloat("_ClearCoat", kPaintLacquer);
    if (design.secondPaint != SecondPaint::None) {
        a.ColorAutoMat2 = MakeMaterial(model.name + " second paint", model.secondPaint);
        a.ColorAutoMat2->SetColor(kFactoryColor, model.secondPaint);
    }
    if (a.ColorAutoMat2) a.ColorAutoMat2->SetFloat("_ClearCoat", kPaintLacquer);
    a.ColorClassMat = MakeMaterial(model.name + " glass", Color::clear(), 0.9f, "Transparent");
    a.ColorSalonMat = MakeMaterial(model.name + " interior", {0.25f, 0.24f, 0.23f});
    a.StockColorDisk = MakeMaterial(model.name + " rims", Color::white(), 0.6f);

    a.bodyMaterials.assign(a.shell.subMeshCount, a.ColorAutoMat);
    a.bodyMaterials[BodyShell::kGlass] = a.ColorClassMat;
    a.bodyMaterials[BodyShell::kTrim] = common.trim;
    if (a.shell.secondPaint >= 0) a.bodyMaterials[a.shell.secondPaint] = a.ColorAutoMat2;
    const int d = a.shell.details;
    a.bodyMaterials[d + Details::kBumpers] = design.paintedBumpers ? a.ColorAutoMat : common.trim;
    a.bodyMaterials[d + Details::kHeadlamps] = common.headlamp;
    a.bodyMaterials[d + Details::kTailLamps] = common.tailLamp;
    a.bodyMaterials[d + Details::kGrille] = common.trim;
    a.bodyMaterials[a.shell.lining] = a.ColorSalonMat;
    a.extraMaterials.clear();
    if (design.extra == Extra::RoofSign) a.extraMaterials = {common.sign};
    if (design.extra == Extra::RearWing) a.extraMaterials = {a.ColorAutoMat};
}

CarAssets BuildCarAssets(int carIndex, const CommonMaterials& common,
                         std::shared_ptr<engine::Mesh> stockWheel) {
    CarAssets a = BuildCarShapes(carIndex, std::move(stockWheel));
    PaintCar(a, common);
    return a;
}

}  // namespace content
