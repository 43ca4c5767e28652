#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "content/cars/LicencePlate.h"
#include "content/text/PlateGlyphs.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

using namespace content;
using engine::Vector2;
using engine::Vector3;

namespace {

// A plate as the reader in front of it sees it.
struct Reader {
    PlateSide side;
    const char* name;
    Vector3 right, facing;  // the reader's right, and the way the plate's face looks
};
const Reader kReaders[] = {
    {PlateSide::Front, "front", {-1, 0, 0}, {0, 0, 1}},  // ahead of the car, looking back
    {PlateSide::Back, "back", {1, 0, 0}, {0, 0, -1}},    // behind it
};

// What of one sub-mesh the reader sees: the box of its triangles that face them, in
// metres (u to the reader's right, v up, `out` towards them), and whether the texture lies
// on it whole and upright.
struct Seen {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, out = -1e9f;
    int facing = 0, away = 0;  // triangles turned to the reader, and away from them
    bool upright = true;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

Seen Look(const engine::Mesh& mesh, int subMesh, const Reader& r) {
    Seen s;
    const auto tri = mesh.GetTriangles(subMesh);
    std::vector<int> seen;
    for (size_t i = 0; i < tri.size(); i += 3) {
        const Vector3 &a = mesh.vertices()[tri[i]], &b = mesh.vertices()[tri[i + 1]],
                      &c = mesh.vertices()[tri[i + 2]];
        const float turn = glm::dot(glm::cross(b - a, c - a), r.facing);
        if (turn > 0) {
            ++s.facing;
            seen.insert(seen.end(), {tri[i], tri[i + 1], tri[i + 2]});
        } else if (turn < 0) {
            ++s.away;
        }
    }
    for (int v : seen) {
        const Vector3& p = mesh.vertices()[v];
        s.left = std::min(s.left, glm::dot(p, r.right));
        s.right = std::max(s.right, glm::dot(p, r.right));
        s.bottom = std::min(s.bottom, p.y);
        s.top = std::max(s.top, p.y);
        s.out = std::max(s.out, glm::dot(p, r.facing));
    }
    // Upright and whole: uv (0, 0) at the reader's bottom left, (1, 1) at the top right.
    for (int v : seen) {
        const Vector3& p = mesh.vertices()[v];
        const Vector2 expected{(glm::dot(p, r.right) - s.left) / s.width(),
                               (p.y - s.bottom) / s.height()};
        s.upright &= glm::length(mesh.uv()[v] - expected) < 1e-4f;
    }
    return s;
}

// The plate's places in reading order, by material slot: the letter, three digits, two
// letters, the region's three digits.
constexpr std::array<int, 9> kReadingOrder = {6, 5, 4, 7, 1, 3, 9, 8, 0};
constexpr int kFaceSlot = 2;

}  // namespace

TEST(PlateMesh, TenSlotsReadInTheNationalFormatFromBothSidesOfTheCar) {
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        const auto mesh = MakePlateMesh(r.side);
        ASSERT_EQ(mesh->subMeshCount(), 10);

        // The face: the whole plate, about 0.52 x 0.112 m, with the face texture on it whole,
        // closed behind so a plate that falls off shows its back.
        const Seen face = Look(*mesh, kFaceSlot, r);
        EXPECT_NEAR(face.width(), 0.52f, 1e-5f);
        EXPECT_NEAR(face.height(), 0.112f, 1e-5f);
        EXPECT_NEAR(face.left + face.right, 0, 1e-5f);  // centred on the plate's origin
        EXPECT_TRUE(face.upright);
        EXPECT_GT(face.away, 0);

        std::array<Seen, 9> places;
        for (size_t i = 0; i < kReadingOrder.size(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(kReadingOrder[i]));
            places[i] = Look(*mesh, kReadingOrder[i], r);
            const Seen& p = places[i];
            EXPECT_GT(p.facing, 0);
            EXPECT_EQ(p.away, 0);
            EXPECT_TRUE(p.upright);
            EXPECT_GT(p.out, face.out);  // in front of the face
            EXPECT_GE(p.left, face.left);
            EXPECT_LE(p.right, face.right);
            EXPECT_GE(p.bottom, face.bottom);
            EXPECT_LE(p.top, face.top);
            if (i > 0) {
                EXPECT_LT(places[i - 1].right, p.left);  // left to right, apart
            }
        }
        // Letters are smaller than digits and stand on the same line; the region's places are
        // alike, smaller than the number's digits and raised over the strip below them.
        for (int letter : {0, 4, 5}) {
            EXPECT_LT(places[letter].height(), places[1].height());
            EXPECT_NEAR(places[letter].bottom, places[1].bottom, 0.01f);
        }
        for (int digit : {2, 3})
            EXPECT_FLOAT_EQ(places[digit].height(), places[1].height());
        for (int region : {7, 8})
            EXPECT_FLOAT_EQ(places[region].height(), places[6].height());
        EXPECT_LT(places[6].height(), places[1].height());
        EXPECT_GT(places[6].bottom, places[1].bottom + 0.01f);
    }
}

TEST(LicencePlate, ABlankPlateWithATriggerTheSizeOfThePlateOnTheCarsPlatePlace) {
    engine::TestWorld world;
    auto car = world.Create("Car");
    auto place = world.Create("PlateBack", car);
    const PlateParts plate = BuildLicencePlate(PlateSide::Back, &place->transform());
    const PlateParts other = BuildLicencePlate(PlateSide::Back, &place->transform());

    ASSERT_TRUE(plate.object && plate.renderer && plate.trigger);
    EXPECT_EQ(plate.object->transform().parent(), &place->transform());
    EXPECT_EQ(plate.object->transform().localPosition(), Vector3(0, 0, 0));
    const auto& mesh = plate.object->GetComponent<engine::MeshFilter>()->sharedMesh;
    EXPECT_EQ(mesh, SharedPlateMesh(PlateSide::Back));
    EXPECT_EQ(other.object->GetComponent<engine::MeshFilter>()->sharedMesh, mesh);  // made once

    // A blank plate until the plate logic gives it characters: the face in its slot, blank
    // places in the others, all from the one list of plate characters.
    const auto& znaki = PlateGlyphs::Shared().Znaki();
    ASSERT_EQ(plate.renderer->sharedMaterials.size(), 10u);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(plate.renderer->sharedMaterials[slot],
                  znaki[slot == kFaceSlot ? kPlateFaceZnak : kBlankZnak])
            << slot;
    EXPECT_EQ(other.renderer->sharedMaterials, plate.renderer->sharedMaterials);

    // The trigger holds the whole plate and no more than the plate's outline.
    EXPECT_TRUE(plate.trigger->isTrigger);
    const engine::Bounds box(plate.trigger->center, plate.trigger->size);
    EXPECT_TRUE(box.Contains(mesh->bounds().min()));
    EXPECT_TRUE(box.Contains(mesh->bounds().max()));
    EXPECT_NEAR(box.size().x, 0.52f, 1e-4f);
    EXPECT_NEAR(box.size().y, 0.112f, 1e-4f);
}

TEST(LicencePlate, OnATemplateCarTheCopyHasAPlateOfItsOwn) {
    engine::TestWorld world;
    auto car = engine::CreateTemplate("Car");
    auto place = world.Create("PlateFront", car);
    const PlateParts plate = BuildLicencePlate(PlateSide::Front, &place->transform());
    EXPECT_TRUE(plate.object->isTemplate());

    auto copy = engine::Instantiate(car);
    auto copied =
        copy->transform().GetChild(0).GetChild(0).sceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied.get(), plate.trigger.get());
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_TRUE(copied->inWorld());
}

TEST(LicencePlate, SomethingThatHitsTheCarAtItsPlateReachesThePlatesTrigger) {
    class Hits : public engine::Behaviour {
    public:
        std::vector<std::string> by;
        void OnTriggerEnter(engine::Collider& other) override {
            by.push_back(other.sceneObject().name);
        }
    };
    engine::TestWorld world;
    auto wall = world.Create("Wall");
    wall->transform().SetPosition({0, 0.5f, -3});
    wall->AddComponent<engine::BoxCollider>()->size = {4, 1, 0.5f};

    // A car body 4 m long whose back plate sits on its rear face, driven backwards at the wall.
    auto car = world.Create("Car");
    car->transform().SetPosition({0, 0.5f, 0});
    auto body = car->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    car->AddComponent<engine::BoxCollider>()->size = {1.8f, 1, 4};
    auto place = world.Create("PlateBack", car);
    place->transform().SetLocalPosition({0, 0, -2});
    const PlateParts plate = BuildLicencePlate(PlateSide::Back, &place->transform());
    auto hits = plate.object->AddComponent<Hits>();

    world.Frame();
    EXPECT_TRUE(hits->by.empty());  // the car's own body is no hit
    body->SetVelocity({0, 0, -2});
    world.Advance(0.5);
    EXPECT_EQ(hits->by, std::vector<std::string>{"Wall"});
}
