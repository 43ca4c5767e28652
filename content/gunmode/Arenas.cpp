#include "content/gunmode/Arenas.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "content/gunmode/GunLayers.h"
#include "content/props/SetPieces.h"
#include "gunmode/Level.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/physics/BoxCollider.h"

namespace content {

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using Material = std::shared_ptr<engine::Material>;

// A block of cover or a wall: its middle on the ground plane (x, z), its size.
struct Block {
    float x, z;
    Vector3 size;
};

// What a robot of each kind is in a wave list.
constexpr int W = 0, L = 1, H = 2;

struct Plan {
    const char* name;
    float half;  // half the arena's side, inside its walls
    float wallHeight;
    Color ground, wall, coverColour;
    float groundGloss;
    bool crates, lamps;
    float carZ;
    std::vector<Vector3> spawns;
    std::vector<Block> cover;
    std::vector<std::vector<int>> waves;  // the robots of each wave, by kind
};

const std::vector<Plan>& Plans() {
    static const std::vector<Plan> plans = {
        {"Yard arena",
         30,
         3,
         {0.33f, 0.45f, 0.22f, 1},
         {0.55f, 0.27f, 0.2f, 1},
         {0.6f, 0.45f, 0.28f, 1},
         0.05f,
         true,
         false,
         -22,
         {{-22, 0, 20}, {-8, 0, 24}, {8, 0, 24}, {22, 0, 20}, {-24, 0, 4}, {24, 0, 4}},
         {{-10, -6, {2, 2, 2}},
          {10, -6, {2, 2, 2}},
          {0, 6, {2, 2, 2}},
          {-15, 12, {2, 2, 2}},
          {15, 12, {2, 2, 2}},
          {0, -10, {8, 1.2f, 0.6f}}},
         {{W, W}, {W, W, W}}},
        {"Factory arena",
         35,
         6,
         {0.5f, 0.5f, 0.5f, 1},
         {0.3f, 0.38f, 0.48f, 1},
         {0.8f, 0.65f, 0.1f, 1},
         0.2f,
         false,
         false,
         -27,
         {{-28, 0, 26},
          {-10, 0, 28},
          {10, 0, 28},
          {28, 0, 26},
          {-28, 0, 6},
          {28, 0, 6},
          {0, 0, 14}},
         {{-14, -8, {6, 3, 1.5f}},
          {14, -8, {6, 3, 1.5f}},
          {0, 3, {10, 2, 1}},
          {-20, 16, {2, 5, 2}},
          {20, 16, {2, 5, 2}},
          {-7, 20, {3, 1.5f, 3}},
          {7, 20, {3, 1.5f, 3}}},
         {{W, W}, {W, W, L}, {L, L, W, W}}},
        {"Desert arena",
         40,
         4,
         {0.82f, 0.7f, 0.48f, 1},
         {0.7f, 0.52f, 0.35f, 1},
         {0.62f, 0.46f, 0.32f, 1},
         0.05f,
         false,
         false,
         -32,
         {{-32, 0, 32},
          {-12, 0, 34},
          {12, 0, 34},
          {32, 0, 32},
          {-34, 0, 10},
          {34, 0, 10},
          {0, 0, 20}},
         {{-12, -10, {4, 2.5f, 3}},
          {12, -4, {3, 3, 4}},
          {-4, 8, {6, 2, 2}},
          {20, 20, {5, 3, 3}},
          {-20, 22, {4, 2, 4}},
          {-24, -20, {3, 4, 3}},
          {24, -18, {4, 2, 5}}},
         {{W, W, L}, {L, L, W, W}, {H, W, W}, {H, L, L, W}}},
        {"Night city arena",
         45,
         8,
         {0.12f, 0.12f, 0.14f, 1},
         {0.2f, 0.21f, 0.26f, 1},
         {0.28f, 0.3f, 0.36f, 1},
         0.35f,
         false,
         true,
         -37,
         {{-36, 0, 36},
          {-18, 0, 38},
          {0, 0, 38},
          {18, 0, 38},
          {36, 0, 36},
          {-38, 0, 12},
          {38, 0, 12},
          {0, 0, 20}},
         {{-20, -15, {8, 8, 8}},
          {20, -15, {8, 8, 8}},
          {-6, 0, {4, 1.5f, 2}},
          {8, 6, {4, 1.5f, 2}},
          {0, -12, {2, 1, 6}},
          {-24, 24, {6, 6, 6}},
          {24, 24, {6, 6, 6}}},
         {{W, W, L, L}, {W, W, W, L, L}, {H, W, L, L}, {H, H, W, W, L}, {H, H, L, L, W}}},
    };
    return plans;
}

const Plan& PlanOf(int k) {
    if (k < 0 || k >= Arenas::kCount) throw std::out_of_range("no arena " + std::to_string(k));
    return Plans()[size_t(k)];
}

// A static box standing on the ground (or on y = bottom), with its collider.
void Box(const char* name, engine::Transform& parent, const Block& b, const Material& paint,
         float bottom = 0) {
    auto o = SetPieces::Show(name, &parent, SetPieces::Box(), paint);
    o->layer = GunLayers::kDefault;
    o->transform().SetLocalPosition({b.x, bottom + b.size.y / 2, b.z});
    o->transform().SetLocalScale(b.size);
    o->AddComponent<engine::BoxCollider>();  // a unit box, scaled with the object
}

void Lamp(engine::Transform& parent, float x, float z, const Material& post, const Material& glow) {
    Box("Lamp post", parent, {x, z, {0.3f, 5, 0.3f}}, post);
    auto bulb = SetPieces::Show("Lamp", &parent, SetPieces::Box(), glow);
    bulb->transform().SetLocalPosition({x, 5.2f, z});
    bulb->transform().SetLocalScale({0.8f, 0.4f, 0.8f});
    auto light = bulb->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = {1, 0.85f, 0.6f, 1};
    light->intensity = 2.5f;
    light->range = 22;
}

}  // namespace

Vector3 Arenas::CarStart(int k) {
    return {0, 0, PlanOf(k).carZ};
}

float Arenas::CarHeading(int k) {
    PlanOf(k);
    return 0;
}

const std::vector<Vector3>& Arenas::SpawnPoints(int k) {
    return PlanOf(k).spawns;
}

const std::vector<glm::ivec2>& Arenas::Waves(int k) {
    static const std::vector<std::vector<glm::ivec2>> lists = [] {
        std::vector<std::vector<glm::ivec2>> all;
        for (const Plan& p : Plans()) {
            std::vector<glm::ivec2> list;
            for (size_t wave = 0; wave < p.waves.size(); ++wave)
                for (int kind : p.waves[wave])
                    list.push_back({int(wave), kind});
            all.push_back(std::move(list));
        }
        return all;
    }();
    PlanOf(k);
    return lists[size_t(k)];
}

Ref<SceneObject> Arenas::Template(int k, std::vector<Ref<SceneObject>> robots) {
    const Plan& p = PlanOf(k);
    auto root = engine::CreateTemplate(p.name);
    engine::Transform& t = root->transform();
    const std::string name = p.name;
    const Material ground = SetPieces::Paint(name + " ground", p.ground, p.groundGloss);
    const Material wall = SetPieces::Paint(name + " wall", p.wall, 0.15f);
    const Material cover =
        p.crates ? SetPieces::Crate() : SetPieces::Paint(name + " cover", p.coverColour, 0.2f);

    const float side = 2 * p.half;
    Box("Ground", t, {0, 0, {side + 2, 1, side + 2}}, ground, -1);
    const float h = p.wallHeight;
    Box("Wall N", t, {0, p.half + 0.5f, {side + 2, h, 1}}, wall);
    Box("Wall S", t, {0, -p.half - 0.5f, {side + 2, h, 1}}, wall);
    Box("Wall E", t, {p.half + 0.5f, 0, {1, h, side}}, wall);
    Box("Wall W", t, {-p.half - 0.5f, 0, {1, h, side}}, wall);
    for (const Block& b : p.cover)
        Box("Cover", t, b, cover);
    if (p.lamps) {
        const Material post = SetPieces::Paint(name + " lamp post", {0.1f, 0.1f, 0.11f, 1}, 0.4f);
        auto glow = SetPieces::Paint(name + " lamp", {1, 0.9f, 0.7f, 1}, 0.2f);
        glow->SetColor("_EmissionColor", {1, 0.85f, 0.6f, 1});
        const float d = p.half - 4;
        for (float x : {-d, 0.0f, d})
            for (float z : {-d, 0.0f, d})
                if (x != 0 || z != 0) Lamp(t, x, z, post, glow);
    }

    auto level = root->AddComponent<Level>();
    level->lvl = Waves(k);
    level->Robots = std::move(robots);
    return root;
}

}  // namespace content
