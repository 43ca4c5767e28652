#pragma once
// The built-in cars: the twelve catalogue cars, the custom rims, the bonnet stickers and the
// window flags. Their meshes and textures are made on first use and kept for the whole
// process (AssetCache), shared by every engine; their materials are made on first use by
// each engine, since the game recolours them. Every car object built of a car shares its
// meshes and materials, so a look applied to the garage's car shows on the level's copy too.
//
// A scene builder uses it like this:
//
//   content::CarLibrary& cars = content::CarLibrary::Current();
//   content::CarParts car = cars.BuildCar(3, &garage->transform());          // in the garage
//   content::CarParts level = cars.BuildCar(3, nullptr, {.asTemplate = true, .driving = true});
//   catalogue->ColorAutoMat[3] = car.assets->ColorAutoMat;   // and the rest of CarParts
//
// Every car has this structure, which the garage, tuning and level code rely on by index:
//   car root           with BuildOptions::driving: Rigidbody + VehicleController whose
//                      `wheels` are the wheel objects below, in mount order
//   [0] Body           the dented shell with its bumpers, lamps and the cabin's lining:
//                      MeshFilter, MeshRenderer (its materials in CarAssets::bodyMaterials),
//                      MeshCollider (convex), MeshDeformer; moved up and down by the
//                      suspension
//       [0] Interior   seats and dashboard in the interior colour (ColorSalonMat)
//       [1] RearWindow the pane a flag replaces (only on cars with isFlag)
//       ...            mirrors, and a roof sign, rear wing or spare wheel on some cars
//   [1] Details        empty, keeps the index (the bumpers and lamps dent with the body)
//   [2] WheelMounts    mounts 0 front left, 1 front right, 2 rear left, 3 rear right,
//                      4 and 5 second rear axle left and right (cars with moreWheels); each
//                      mount holds a hub at child 0, which holds the wheel at child 0
//   [3] Chassis        empty, keeps the index
//   [4] PlateFront     the plates' holders, moving with the body's height; a plate's middle
//   [5] PlateBack      goes at CarAssets::shell.detailPlaces.plateFront / plateBack (car space)
// Tags are the scene's to set (a level's player car: root and body "Player").
//
// With BuildOptions::fittings the car also gets what the tuning workshop fits, with the
// logic that runs it:
//   root               SelectNumber, drawing the stored plate on both plates
//   [0] Body > FlashLights   the roof kit (LightKit.h) on a car that carries one, its lamp
//                      units knocked off by DeadFlashLight; a driving build's kit runs its
//                      lamps, siren and horns with SirenSystem
//   [4] PlateFront > Plate, [5] PlateBack > Plate   the licence plates (LicencePlate.h),
//                      each falling off with NumberDead when something hits it
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "content/cars/CarAssets.h"
#include "content/cars/DecalTextures.h"
#include "content/cars/LicencePlate.h"
#include "content/cars/LightKit.h"
#include "deformer/MeshDeformer.h"
#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "tuning/SelectNumber.h"
#include "tuning/SirenSystem.h"

namespace content {

struct BuildOptions {
    bool asTemplate = false;            // a template (outside any scene) to copy with Instantiate
    bool driving = false;               // with Rigidbody and VehicleController on the root
    bool active = true;                 // the root's activation once it is built
    bool fittings = false;              // with the plates and, on a car that has one, the kit
    engine::Vector3 position{0, 0, 0};  // local to the parent
    engine::Quaternion rotation = engine::kIdentityRotation;
};

// Everything of one built car that the catalogue, the wheel tables and the level set-up
// need. Refs point into the built tree (and into a copy, once Instantiate copies it).
struct CarParts {
    const CarAssets* assets = nullptr;  // name, price, flags, materials, limits

    engine::Ref<engine::SceneObject> root, body, interior, details, wheelMounts, plateFront,
        plateBack;
    engine::Ref<engine::MeshRenderer> bodyRenderer;
    engine::Ref<MeshDeformer::MeshDeformer> deformer;
    engine::Ref<engine::MeshCollider> collider;

    // The bonnet renderer and the slot of its sticker (the body's renderer; null and -1 on a
    // car without stickers), the window renderer and the slot of its flag (null and -1
    // without flags). Without a sticker or flag the slots hold ColorAutoMat and ColorClassMat.
    engine::Ref<engine::MeshRenderer> HoodMeshRend;
    int numberMatStickHood = -1;
    engine::Ref<engine::MeshRenderer> GlassMeshRend;
    int numberMatStickGlass = -1;

    // The stock wheel objects, by mount (0 FL, 1 FR, 2 RL, 3 RR, 4 RL2, 5 RR2); 4 and 5 are
    // null on a two-axle car.
    std::array<engine::Ref<engine::SceneObject>, 6> wheels;
    engine::Ref<engine::SceneObject> stockFL() const { return wheels[0]; }
    engine::Ref<engine::SceneObject> stockFR() const { return wheels[1]; }
    engine::Ref<engine::SceneObject> stockRL() const { return wheels[2]; }
    engine::Ref<engine::SceneObject> stockRR() const { return wheels[3]; }
    engine::Ref<engine::SceneObject> stockRL2() const { return wheels[4]; }
    engine::Ref<engine::SceneObject> stockRR2() const { return wheels[5]; }

    // With BuildOptions::driving.
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::VehicleController> vehicle;

    // With BuildOptions::fittings: the plates (front, back) and what draws them; the roof
    // kit (its root null on a car without one) and, on a driving build, its siren system.
    engine::Ref<SelectNumber> plates;
    std::array<PlateParts, 2> plate;
    LightKitParts kit;
    engine::Ref<SirenSystem> siren;
};

class CarLibrary {
public:
    static constexpr int kCarCount = 12;
    // Custom rims are wheel numbers 1..lenCustomWheel (0 means a car's own stock wheels).
    static constexpr int lenCustomWheel = 8;

    CarLibrary();
    // The game's library, made on first use; every new engine starts with a new one, whose
    // materials are new and whose meshes and textures are those made before.
    static CarLibrary& Current();

    // Car carIndex's assets, made now if they are not yet; throws std::out_of_range for an
    // index outside 0..11.
    const CarAssets& Car(int carIndex);
    // Makes every car's assets now (a scene that shows them all can pay for it up front).
    void PrepareAll();

    // Builds car carIndex under parent (null: at the root of the scene being built, or as a
    // root template).
    CarParts BuildCar(int carIndex, engine::Transform* parent = nullptr,
                      const BuildOptions& options = {});

    // A custom rim, wheel number 1..lenCustomWheel: an object with a MeshRenderer (tyre, the
    // rim's ColorDisk material) and a unit-sized wheel mesh; give it the local scale of the
    // stock wheel it replaces (see CarAssets::wheelScale). Throws std::out_of_range for
    // another number.
    engine::Ref<engine::SceneObject> BuildCustomWheel(int wheelNumber, engine::Transform* parent,
                                                      bool asTemplate = false);
    // Rim materials by wheel number: entry 0 is null (stock wheels use StockColorDisk).
    const std::vector<std::shared_ptr<engine::Material>>& ColorDisk();
    const std::shared_ptr<engine::Mesh>& CustomWheelMesh(int wheelNumber);
    // The unit wheel of a rim style, made once per process.
    const std::shared_ptr<engine::Mesh>& WheelMesh(RimStyle style);

    // Sticker materials 0..7 (8 means no sticker) and flag materials 0..14 (15: no flag).
    const std::vector<std::shared_ptr<engine::Material>>& Stickers();
    const std::vector<std::shared_ptr<engine::Material>>& Flags();

    const CommonMaterials& common() const { return common_; }

private:
    void Fit(CarParts& car, bool driving);

    CommonMaterials common_;
    std::array<std::unique_ptr<CarAssets>, kCarCount> cars_;
    std::vector<std::shared_ptr<engine::Material>> rims_;
    std::vector<std::shared_ptr<engine::Material>> stickers_, flags_;
};

}  // namespace content
