#include "content/gunmode/WeaponMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "content/AssetCache.h"
#include "content/cars/MeshBuilder.h"

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;
constexpr int kSides = 16;
constexpr int kMetal = 0, kAccent = 1;               // a gun's sub-meshes
constexpr int kBody = 0, kNose = 1, kFins = 2;       // a rocket's and a pod's
const Quaternion kAlongX = engine::Euler(0, 90, 0);  // turns a shape along z to lie along x

// A turned part about the axis through `centre` along rotation * z: the profile's points are
// (z, radius) from the back to the front; each segment a band of its own, so edges stay
// sharp. A profile that starts and ends on radius 0 is closed and faces outwards.
void Lathe(MeshBuilder& b, int sub, std::initializer_list<Vector2> profile, const Vector3& centre,
           const Quaternion& rotation = engine::kIdentityRotation, int sides = kSides) {
    const Vector2* p = profile.begin();
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        if (p[k] == p[k + 1] || (p[k].y == 0 && p[k + 1].y == 0)) continue;
        const int first = b.vertexCount();
        for (const Vector2& ring : {p[k], p[k + 1]})
            for (int c = 0; c < sides; ++c) {
                const float a = 2 * kPi * float(c) / float(sides);
                const Vector3 local{ring.y * std::cos(a), ring.y * std::sin(a), ring.x};
                b.AddVertex(centre + rotation * local, {float(c) / float(sides), ring.x});
            }
        b.AddGrid(sub, first, 2, sides, true);
    }
}

// A plain cylinder along z from z0 to z1 about (x, y).
void Barrel(MeshBuilder& b, int sub, float x, float y, float z0, float z1, float r) {
    Lathe(b, sub, {{z0, 0}, {z0, r}, {z1, r}, {z1, 0}}, {x, y, 0});
}

void Block(MeshBuilder& b, int sub, const Vector3& centre, const Vector3& half) {
    b.AddRoundedBox(sub, centre, half, std::min({half.x, half.y, half.z}) * 0.3f, 1);
}

// Where each gun's shots leave it.
const std::array<Vector3, WeaponMeshes::kGunCount> kMuzzles = {{
    {0, 0.14f, 0.55f},
    {0, 0.15f, 0.60f},
    {0, 0.14f, 0.86f},
    {0, 0.16f, 0.52f},
    {0, 0.16f, 0.62f},
    {0, 0.17f, 0.70f},
}};

std::shared_ptr<engine::Mesh> MakeGun(const int& gun) {
    MeshBuilder b(2);
    Block(b, kMetal, {0, 0.04f, 0}, {0.14f, 0.04f, 0.16f});  // the mount plate
    const float y = kMuzzles.at(gun).y, end = kMuzzles.at(gun).z;
    switch (gun) {
        case 0:  // a light single barrel on a small receiver
            Block(b, kAccent, {0, y, 0}, {0.07f, 0.06f, 0.16f});
            Barrel(b, kMetal, 0, y, 0.1f, end, 0.025f);
            break;
        case 1:  // twin barrels, an ammunition box at the side
            Block(b, kAccent, {0, y, 0}, {0.11f, 0.07f, 0.18f});
            Barrel(b, kMetal, -0.05f, y, 0.12f, end, 0.022f);
            Barrel(b, kMetal, 0.05f, y, 0.12f, end, 0.022f);
            Block(b, kMetal, {-0.15f, 0.11f, -0.02f}, {0.04f, 0.05f, 0.08f});
            break;
        case 2:  // a long barrel with a muzzle brake and a scope
            Block(b, kAccent, {0, y, -0.02f}, {0.06f, 0.06f, 0.2f});
            Barrel(b, kMetal, 0, y, 0.15f, end - 0.08f, 0.02f);
            Lathe(b, kMetal, {{end - 0.1f, 0}, {end - 0.1f, 0.04f}, {end, 0.04f}, {end, 0}},
                  {0, y, 0});
            Block(b, kMetal, {0, y + 0.075f, 0}, {0.015f, 0.02f, 0.03f});
            Barrel(b, kAccent, 0, y + 0.12f, -0.12f, 0.14f, 0.03f);
            break;
        case 3:  // a thick short barrel fed from a drum
            Block(b, kAccent, {0, y, -0.02f}, {0.1f, 0.08f, 0.16f});
            Lathe(b, kMetal,
                  {{0.12f, 0},
                   {0.12f, 0.05f},
                   {end - 0.06f, 0.05f},
                   {end - 0.06f, 0.06f},
                   {end, 0.06f},
                   {end, 0}},
                  {0, y, 0});
            Lathe(b, kMetal, {{-0.05f, 0}, {-0.05f, 0.11f}, {0.05f, 0.11f}, {0.05f, 0}},
                  {0.17f, y - 0.02f, 0}, kAlongX);
            break;
        case 4:  // six rotating barrels behind a motor drum, held by a collar
            Lathe(b, kAccent, {{-0.2f, 0}, {-0.2f, 0.09f}, {0.06f, 0.09f}, {0.06f, 0}}, {0, y, 0});
            for (int k = 0; k < 6; ++k) {
                const float a = 2 * kPi * float(k) / 6;
                Barrel(b, kMetal, 0.05f * std::cos(a), y + 0.05f * std::sin(a), 0.06f, end, 0.018f);
            }
            b.AddTorus(kAccent, {0, y, end - 0.1f}, {0, 0, 1}, 0.05f, 0.02f, 16, 8);
            break;
        default:  // four barrels on a heavy receiver between two ammunition boxes
            Block(b, kAccent, {0, y, -0.02f}, {0.14f, 0.09f, 0.2f});
            for (float bx : {-0.06f, 0.06f})
                for (float by : {-0.045f, 0.045f})
                    Barrel(b, kMetal, bx, y + by, 0.18f, end, 0.028f);
            for (float side : {-1.0f, 1.0f})
                Block(b, kMetal, {side * 0.19f, 0.15f, -0.04f}, {0.04f, 0.07f, 0.12f});
            break;
    }
    return std::move(b).Build("Gun " + std::to_string(gun));
}

// How the rocket kinds differ to the eye.
struct RocketShape {
    float radius, nose;  // body radius, nose length
    int fins;
    bool canards;  // small fins near the nose (the homing kinds)
};
const std::array<RocketShape, WeaponMeshes::kRocketCount> kRockets = {{
    {0.045f, 0.12f, 4, false},
    {0.035f, 0.22f, 4, false},
    {0.05f, 0.1f, 4, true},
    {0.07f, 0.08f, 6, false},
    {0.05f, 0.16f, 4, true},
    {0.045f, 0.26f, 3, false},
}};

void Fins(MeshBuilder& b, int count, float radius, float z, float span, float length) {
    for (int k = 0; k < count; ++k) {
        const Quaternion roll = engine::Euler(0, 0, 360.0f * float(k) / float(count) + 45);
        b.AddRoundedBox(kFins, roll * Vector3{radius + span / 2, 0, z},
                        {span / 2, 0.004f, length / 2}, 0.002f, 1, roll);
    }
}

std::shared_ptr<engine::Mesh> MakeRocket(const int& kind) {
    const RocketShape& s = kRockets.at(kind);
    const float back = -WeaponMeshes::kRocketLength / 2, front = -back;
    const float shoulder = front - s.nose;
    MeshBuilder b(3);
    Lathe(b, kBody, {{back, 0}, {back, s.radius}, {shoulder, s.radius}, {shoulder, 0}}, {});
    Lathe(b, kNose, {{shoulder, 0}, {shoulder, s.radius}, {front, 0.004f}, {front, 0}}, {});
    const float band = s.radius * 1.12f;
    Lathe(b, kFins, {{-0.04f, 0}, {-0.04f, band}, {0.02f, band}, {0.02f, 0}}, {});
    Fins(b, s.fins, s.radius, back + 0.07f, 0.06f, 0.12f);
    if (s.canards) Fins(b, 4, s.radius, shoulder - 0.05f, 0.03f, 0.05f);
    return std::move(b).Build("Rocket " + std::to_string(kind));
}

std::shared_ptr<engine::Mesh> MakePod(const int&) {
    constexpr float hw = WeaponMeshes::kPodHalfWidth, h = WeaponMeshes::kPodHeight;
    constexpr float half = WeaponMeshes::kPodLength / 2;
    MeshBuilder b(3);
    b.AddRoundedBox(kBody, {0, h / 2, 0}, {hw, h / 2, half}, 0.04f, 2);
    for (float x : {-0.06f, 0.06f})
        for (float y : {h / 2 - 0.055f, h / 2 + 0.055f})
            Lathe(b, kNose, {{half - 0.02f, 0}, {half - 0.02f, 0.042f}, {half + 0.09f, 0}},
                  {x, y, 0});
    b.AddRoundedBox(kFins, {0, h / 2, -0.08f}, {hw + 0.01f, h / 2 + 0.01f, 0.04f}, 0.04f, 2);
    b.AddRoundedBox(kFins, {0, h + 0.04f, 0.1f - half}, {0.006f, 0.04f, 0.08f}, 0.003f, 1);
    return std::move(b).Build("Rocket pod");
}

}  // namespace

const std::shared_ptr<engine::Mesh>& WeaponMeshes::Gun(int gun) {
    static AssetCache<std::shared_ptr<engine::Mesh>> guns(MakeGun);
    return guns[gun];
}

Vector3 WeaponMeshes::GunMuzzle(int gun) {
    return kMuzzles.at(gun);
}

const std::shared_ptr<engine::Mesh>& WeaponMeshes::Rocket(int kind) {
    static AssetCache<std::shared_ptr<engine::Mesh>> rockets(MakeRocket);
    return rockets[kind];
}

const std::shared_ptr<engine::Mesh>& WeaponMeshes::Pod() {
    static AssetCache<std::shared_ptr<engine::Mesh>> pod(MakePod);
    return pod[0];
}

}  // namespace content
