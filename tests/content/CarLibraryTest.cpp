// The built-in cars as the garage and level code take them: the object structure they rely
// on by child index, the renderer slots and materials of the look, and assets shared by every
// build of a car.
#include "content/cars/CarLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/testing/TestWorld.h"
#include "tuning/DeadFlashLight.h"
#include "tuning/NumberDead.h"

using content::CarLibrary;
using content::CarParts;
using engine::MeshRenderer;
using engine::Ref;
using engine::SceneObject;
using engine::TestWorld;
using engine::Transform;
using engine::Vector3;

namespace {

class EveryCar : public ::testing::TestWithParam<int> {};

std::string CarName(const ::testing::TestParamInfo<int>& info) {
    return content::CarModels()[info.param].name;
}

void ExpectAt(const Transform& t, const Vector3& p) {
    EXPECT_EQ(t.localPosition(), p) << t.sceneObject().name;
}

}  // namespace

TEST_P(EveryCar, HasTheStructureTheGarageAndTheLevelsRelyOn) {
    TestWorld world;
    CarLibrary& cars = CarLibrary::Current();
    const CarParts car = cars.BuildCar(GetParam());
    const content::CarAssets& a = *car.assets;
    Transform& root = car.root->transform();

    ASSERT_EQ(root.childCount(), 6);
    const char* names[] = {"Body", "Details", "WheelMounts", "Chassis", "PlateFront", "PlateBack"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(root.GetChild(i).sceneObject().name, names[i]);
    EXPECT_EQ(&root.GetChild(0).sceneObject(), car.body.get());
    EXPECT_EQ(&root.GetChild(1).sceneObject(), car.details.get());
    EXPECT_EQ(&root.GetChild(4).sceneObject(), car.plateFront.get());
    EXPECT_EQ(&root.GetChild(5).sceneObject(), car.plateBack.get());
    // What the suspension moves, and what moves with it, starts at the car's origin.
    for (int i : {0, 1, 4, 5})
        ExpectAt(root.GetChild(i), {0, 0, 0});

    // The body dents: its mesh, renderer, collider and deformer.
    auto filter = car.body->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->sharedMesh, a.shell.body);
    EXPECT_TRUE(car.body->GetComponent<MeshDeformer::MeshDeformer>());
    auto collider = car.body->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->sharedMesh.value(), a.shell.body);
    EXPECT_EQ(car.bodyRenderer->sharedMaterials.size(), size_t(a.shell.body->subMeshCount()));

    // The interior anchor, in the interior colour.
    Transform& interior = car.body->transform().GetChild(0);
    EXPECT_EQ(&interior.sceneObject(), car.interior.get());
    ASSERT_TRUE(car.interior->GetComponent<MeshRenderer>());
    EXPECT_EQ(car.interior->GetComponent<MeshRenderer>()->sharedMaterials.front(), a.ColorSalonMat);

    // Stock wheels at child 0 of child 0 of each mount, with tyre and stock rim materials.
    Transform& mounts = root.GetChild(2);
    ASSERT_EQ(mounts.childCount(), a.moreWheels ? 6 : 4);
    for (int k = 0; k < 6; ++k) {
        if (k >= mounts.childCount()) {
            EXPECT_FALSE(car.wheels[k]) << "mount " << k;
            continue;
        }
        Transform& wheel = mounts.GetChild(k).GetChild(0).GetChild(0);
        EXPECT_EQ(&wheel.sceneObject(), car.wheels[k].get()) << "mount " << k;
        auto renderer = wheel.sceneObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer) << "mount " << k;
        EXPECT_EQ(renderer->sharedMaterials, (std::vector<std::shared_ptr<engine::Material>>{
                                                 a.common.tyre, a.StockColorDisk}));
        // 0, 2, 4 on the left, 1, 3, 5 on the right; the front pair ahead of the rear ones,
        // the second rear axle behind the first.
        const Vector3 p = mounts.GetChild(k).localPosition();
        EXPECT_EQ(p.x < 0, k % 2 == 0) << "mount " << k;
        if (k >= 2) {
            EXPECT_LT(p.z, mounts.GetChild(k - 2).localPosition().z) << "mount " << k;
        }
    }

    // The look's slots hold the plain materials until a sticker or flag goes in.
    if (a.isSticker) {
        ASSERT_TRUE(car.HoodMeshRend);
        ASSERT_GE(car.numberMatStickHood, 0);
        ASSERT_LT(car.numberMatStickHood, int(car.HoodMeshRend->sharedMaterials.size()));
        EXPECT_EQ(car.HoodMeshRend->sharedMaterials[car.numberMatStickHood], a.ColorAutoMat);
    } else {
        EXPECT_FALSE(car.HoodMeshRend);
        EXPECT_EQ(car.numberMatStickHood, -1);
    }
    if (a.isFlag) {
        ASSERT_TRUE(car.GlassMeshRend);
        ASSERT_GE(car.numberMatStickGlass, 0);
        ASSERT_LT(car.numberMatStickGlass, int(car.GlassMeshRend->sharedMaterials.size()));
        EXPECT_EQ(car.GlassMeshRend->sharedMaterials[car.numberMatStickGlass], a.ColorClassMat);
        EXPECT_NE(car.GlassMeshRend, car.HoodMeshRend);
    } else {
        EXPECT_FALSE(car.GlassMeshRend);
        EXPECT_EQ(car.numberMatStickGlass, -1);
    }

    // Materials: clear glass, paint with a finish, a second paint exactly on two-tone cars.
    EXPECT_EQ(a.ColorClassMat->color().a, 0);
    EXPECT_TRUE(a.ColorAutoMat->HasProperty("_Glossiness"));
    EXPECT_EQ(a.ColorAutoMat2 != nullptr,
              a.model->design.secondPaint != content::SecondPaint::None);
    EXPECT_TRUE(a.ColorSalonMat);
    EXPECT_GT(a.MaxMinPosPodveska.x, 0);
    EXPECT_LT(a.MaxMinPosPodveska.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, ::testing::Range(0, CarLibrary::kCarCount), CarName);

TEST(CarLibrary, EveryBuildOfACarSharesItsMeshesAndMaterials) {
    TestWorld world;
    CarLibrary& cars = CarLibrary::Current();
    auto garage = world.Create("Garage");
    const CarParts shown = cars.BuildCar(5, &garage->transform());
    const CarParts level = cars.BuildCar(5, nullptr, {.asTemplate = true, .driving = true});
    EXPECT_FALSE(shown.root->isTemplate());
    EXPECT_TRUE(level.root->isTemplate());
    EXPECT_EQ(shown.assets, level.assets);
    EXPECT_EQ(&cars.Car(5), shown.assets);
    EXPECT_EQ(shown.bodyRenderer->sharedMaterials, level.bodyRenderer->sharedMaterials);
    EXPECT_EQ(shown.GlassMeshRend->sharedMaterials, level.GlassMeshRend->sharedMaterials);
    EXPECT_EQ(shown.body->GetComponent<engine::MeshFilter>()->sharedMesh,
              level.body->GetComponent<engine::MeshFilter>()->sharedMesh);

    // A level's copy of the template: its own wheels drive it, and it shows the same paint.
    auto copy = engine::Instantiate(level.root, Vector3{0, 0, 10}, engine::kIdentityRotation);
    auto vehicle = copy->GetComponent<engine::VehicleController>();
    ASSERT_TRUE(vehicle);
    ASSERT_EQ(vehicle->wheels.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(vehicle->wheels[k].get(),
                  &copy->transform().GetChild(2).GetChild(k).GetChild(0).GetChild(0));
    shown.assets->ColorAutoMat->SetColor({0.1f, 0.9f, 0.2f});
    EXPECT_EQ(copy->transform()
                  .GetChild(0)
                  .sceneObject()
                  .GetComponent<MeshRenderer>()
                  ->sharedMaterials.front()
                  ->color(),
              engine::Color(0.1f, 0.9f, 0.2f));
}

TEST(CarLibrary, ADrivingBuildDrivesItsOwnWheelsAndOnlyThose) {
    TestWorld world;
    for (int car : {0, 10}) {
        const CarParts parts = CarLibrary::Current().BuildCar(car, nullptr, {.driving = true});
        ASSERT_TRUE(parts.vehicle && parts.rigidbody);
        EXPECT_EQ(parts.rigidbody->mass, parts.assets->model->mass);
        const size_t expected = parts.assets->moreWheels ? 6 : 4;
        ASSERT_EQ(parts.vehicle->wheels.size(), expected);
        for (size_t k = 0; k < expected; ++k)
            EXPECT_EQ(parts.vehicle->wheels[k].get(), &parts.wheels[k]->transform());
    }
    const CarParts still = CarLibrary::Current().BuildCar(0);
    EXPECT_FALSE(still.root->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(still.root->GetComponent<engine::VehicleController>());
}

// With its fittings every car carries its two plates, drawn from the stored plate and each
// falling off on a hit, and the police car and two others a roof kit standing on the flat of
// the roof; in a level the kit runs its own lamps, lights, siren and horns.
TEST(CarLibrary, WithItsFittingsACarCarriesItsPlatesAndAKitOnItsRoof) {
    TestWorld world;
    CarLibrary& cars = CarLibrary::Current();
    std::set<std::string> withKit;
    for (int k = 0; k < CarLibrary::kCarCount; ++k) {
        const CarParts shown = cars.BuildCar(k, nullptr, {.fittings = true});
        const content::CarAssets& a = *shown.assets;
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(shown.plates);
        EXPECT_EQ(shown.plates->sceneObject().name, a.name);  // on the car's root
        const std::pair<Ref<SceneObject>, Vector3> holders[2] = {
            {shown.plateFront, a.shell.detailPlaces.plateFront},
            {shown.plateBack, a.shell.detailPlaces.plateBack}};
        ASSERT_EQ(shown.plates->matMesh.size(), 2u);
        for (int side = 0; side < 2; ++side) {
            const content::PlateParts& plate = shown.plate[side];
            EXPECT_EQ(plate.object->transform().parent(), &holders[side].first->transform());
            ExpectAt(plate.object->transform(), holders[side].second);
            EXPECT_TRUE(plate.object->GetComponent<NumberDead>());
            EXPECT_EQ(shown.plates->matMesh[side], plate.renderer);
        }

        EXPECT_EQ(bool(shown.kit.root), a.lightKit);
        if (!a.lightKit) continue;
        withKit.insert(a.name);
        EXPECT_LT(k, 6);  // the profile keeps kits for the first six garage positions
        const Transform& kit = shown.kit.root->transform();
        EXPECT_EQ(kit.parent(), &shown.body->transform());          // it rides at the body's height
        EXPECT_FALSE(shown.kit.root->GetComponent<SirenSystem>());  // the garage only shows it
        for (const auto& unit : {shown.kit.siren1, shown.kit.siren2})
            EXPECT_TRUE(unit->GetComponent<DeadFlashLight>());
        // On the roof: the bar's bottom on the roof's top where it stands, and the roof still
        // there under the bar's ends.
        const Vector3 at = kit.localPosition();
        const float half = 0.5f * content::kLightKitWidth * kit.localScale().x;
        float top = -1, underEnds = -1;
        for (const Vector3& v : a.shell.body->vertices()) {
            if (std::abs(v.z - at.z) > 0.15f || std::abs(v.x) > half) continue;
            top = std::max(top, v.y);
            if (std::abs(v.x) > half - 0.08f) underEnds = std::max(underEnds, v.y);
        }
        EXPECT_NEAR(at.y, top, 0.02f);
        EXPECT_GT(underEnds, at.y - 0.04f);

        // A level's car: the siren system drives the kit's own parts, in every copy.
        const CarParts level =
            cars.BuildCar(k, nullptr, {.asTemplate = true, .driving = true, .fittings = true});
        ASSERT_TRUE(level.siren);
        const SirenSystem& siren = *level.siren;
        EXPECT_EQ(siren.iCar, k);
        EXPECT_EQ(siren.siren1, level.kit.siren1);
        EXPECT_EQ(siren.siren2, level.kit.siren2);
        EXPECT_EQ(siren.Red, level.kit.Red);
        EXPECT_EQ(siren.Blue, level.kit.Blue);
        EXPECT_EQ(siren.lightRed, level.kit.lightRed);
        EXPECT_EQ(siren.lightBlue, level.kit.lightBlue);
        EXPECT_EQ(siren.lightRed2, level.kit.lightRed2);
        EXPECT_EQ(siren.lightBlue2, level.kit.lightBlue2);
        EXPECT_EQ(siren.audioSiren, level.kit.audioSiren);
        EXPECT_EQ(siren.audioSignal4, level.kit.audioSignal4);
        EXPECT_GT(siren.timeSiren, 0);
        const Ref<SceneObject> copy = engine::Instantiate(level.root);
        const auto copied = copy->GetComponentInChildren<SirenSystem>(true);
        ASSERT_TRUE(copied);
        EXPECT_TRUE(copied->siren1->transform().IsChildOf(copy->transform()));
        EXPECT_TRUE(copied->lightRed->transform().IsChildOf(copy->transform()));
        EXPECT_TRUE(copy->GetComponent<SelectNumber>()->matMesh[0]->transform().IsChildOf(
            copy->transform()));
    }
    EXPECT_EQ(withKit, (std::set<std::string>{"Orvane", "Warden", "Haulby"}));
}

TEST(CarLibrary, TheTwelveCarsAreDistinctAndTheFirstIsTheNewPlayersFree) {
    const auto& models = content::CarModels();
    ASSERT_EQ(models.size(), size_t(CarLibrary::kCarCount));
    std::set<std::string> names;
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_FALSE(models[i].name.empty());
        names.insert(models[i].name);
        const auto& s = models[i].design;
        for (size_t j = 0; j < i; ++j) {
            const auto& t = models[j].design;
            const float apart =
                std::max({std::abs(s.length - t.length), std::abs(s.width - t.width),
                          std::abs(s.height - t.height)});
            EXPECT_GE(apart, 0.02f)
                << models[i].name << " and " << models[j].name << " are one size";
        }
        // Car 0 is owned from the first start; the rest cost more the further along they are.
        if (i == 0)
            EXPECT_EQ(models[i].price, 0);
        else
            EXPECT_GT(models[i].price, models[i - 1].price) << models[i].name;
    }
    EXPECT_EQ(names.size(), models.size());
    // The bus and the truck are the third-axle cars.
    for (size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(models[i].moreWheels(), i >= 10) << models[i].name;
}

TEST(CarLibrary, AskingForACarOrRimThatIsNotThereThrows) {
    TestWorld world;
    CarLibrary& cars = CarLibrary::Current();
    EXPECT_THROW(cars.Car(-1), std::out_of_range);
    EXPECT_THROW(cars.Car(CarLibrary::kCarCount), std::out_of_range);
    EXPECT_THROW(cars.BuildCustomWheel(0, nullptr), std::out_of_range);
    EXPECT_THROW(cars.BuildCustomWheel(CarLibrary::lenCustomWheel + 1, nullptr), std::out_of_range);
}

TEST(CarLibrary, CustomRimsAreDistinctEachWithItsOwnMaterialAndFitEveryCarByScale) {
    TestWorld world;
    CarLibrary& cars = CarLibrary::Current();
    const auto& rims = cars.ColorDisk();
    ASSERT_EQ(rims.size(), size_t(CarLibrary::lenCustomWheel + 1));
    EXPECT_FALSE(rims[0]);
    std::set<const engine::Material*> materials;
    std::vector<std::vector<Vector3>> shapes;
    const CarParts truck = cars.BuildCar(11);
    for (int w = 1; w <= CarLibrary::lenCustomWheel; ++w) {
        ASSERT_TRUE(rims[w]);
        materials.insert(rims[w].get());
        // Put where the truck's stock front-left wheel is, with its local scale.
        Transform& stock = truck.stockFL()->transform();
        auto rim = cars.BuildCustomWheel(w, stock.parent());
        rim->transform().SetPositionAndRotation(stock.position(), stock.rotation());
        rim->transform().SetLocalScale(stock.localScale());
        auto renderer = rim->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->sharedMaterials.back(), rims[w]);
        const auto& mesh = rim->GetComponent<engine::MeshFilter>()->sharedMesh;
        shapes.push_back(mesh->vertices());
        // The same size on the car as the stock wheel: the vehicle reads the radius from it.
        const engine::Bounds stockBounds = truck.stockFL()->GetComponent<MeshRenderer>()->bounds();
        const engine::Bounds rimBounds = renderer->bounds();
        EXPECT_NEAR(rimBounds.extents.y, stockBounds.extents.y, 1e-3f) << "rim " << w;
        EXPECT_NEAR(rimBounds.extents.z, stockBounds.extents.z, 1e-3f) << "rim " << w;
        EXPECT_NEAR(rimBounds.extents.y, truck.assets->model->design.wheelRadius, 1e-3f);
    }
    EXPECT_EQ(materials.size(), size_t(CarLibrary::lenCustomWheel));
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(shapes[i], shapes[j]) << "rims " << i + 1 << " and " << j + 1;
}

TEST(CarLibrary, StickersAndFlagsAreTheirOwnPictures) {
    TestWorld world;
    CarLibrary& cars = CarLibrary::Current();
    ASSERT_EQ(cars.Stickers().size(), 8u);
    ASSERT_EQ(cars.Flags().size(), 15u);
    std::vector<std::vector<uint8_t>> seen;
    for (const auto* table : {&cars.Stickers(), &cars.Flags()})
        for (const auto& m : *table) {
            ASSERT_TRUE(m && m->mainTexture());
            const auto& pixels = m->mainTexture()->pixels();
            ASSERT_FALSE(pixels.empty());
            for (const auto& other : seen)
                EXPECT_NE(pixels, other) << m->name;
            seen.push_back(pixels);
        }
    // A sticker leaves the paint round it showing; a flag covers its whole window.
    for (const auto& m : cars.Stickers()) {
        const auto& t = *m->mainTexture();
        EXPECT_EQ(t.GetPixel(0, 0).a, 0) << m->name;
        EXPECT_EQ(t.GetPixel(t.width() - 1, t.height() - 1).a, 0) << m->name;
        bool drawn = false;
        for (size_t i = 3; i < t.pixels().size() && !drawn; i += 4)
            drawn = t.pixels()[i] > 200;
        EXPECT_TRUE(drawn) << m->name << " is empty";
    }
    for (const auto& m : cars.Flags()) {
        const auto& px = m->mainTexture()->pixels();
        for (size_t i = 3; i < px.size(); i += 4)
            ASSERT_GT(px[i], 200) << m->name;
    }
}
