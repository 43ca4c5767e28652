#include "content/props/SetPieces.h"

#include <cmath>
#include <vector>

#include "content/AssetCache.h"
#include "content/cars/MeshBuilder.h"
#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Texture.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

// The materials of this engine (the meshes and textures are the process's).
struct Cache {
    std::shared_ptr<Material> asphalt, concrete, stripes, stageFloor, podium, stageWall, lamp;
};
Cache cache;
const engine::SharedState shared([] { cache = {}; });

enum class Piece { Box, Disc, Wedge, Ground, AsphaltTexture, StripesTexture };

template <class Make>
const auto& Once(auto& slot, Make make) {
    if (!slot) slot = make();
    return slot;
}

std::shared_ptr<Material> Plain(const char* name, Color colour, float gloss) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A square texture of `size` pixels: `paint(x, y)` gives each pixel's colour.
template <class Paint>
std::shared_ptr<engine::Texture> Painted(const char* name, int size, Paint paint) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Color c = paint(x, y);
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = uint8_t(std::lround(255 * c.r));
            p[1] = uint8_t(std::lround(255 * c.g));
            p[2] = uint8_t(std::lround(255 * c.b));
            p[3] = 255;
        }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->SetPixels(size, size, std::move(rgba));
    return texture;
}

// A little grain, the same at every run, so big surfaces do not look like plastic.
float Grain(int x, int y) {
    const unsigned h = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
    return float((h * 2654435761u) >> 24) / 255.0f;
}

}  // namespace

engine::Ref<engine::SceneObject> SetPieces::Show(std::string name, engine::Transform* parent,
                                                 const std::shared_ptr<Mesh>& mesh,
                                                 std::shared_ptr<Material> material) {
    engine::Ref<engine::SceneObject> o = engine::CreateObject(std::move(name), parent);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(material)};
    return o;
}

namespace {

std::shared_ptr<Mesh> MakeBox() {
    MeshBuilder b(1);
    b.AddTaperedBox(0, {0, -0.5f, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1);
    return std::move(b).Build("Box");
}

std::shared_ptr<Mesh> MakeDisc() {
    constexpr int kSides = 64;
    MeshBuilder b(1);
    // The side: its own ring of vertices, so the rim stays sharp.
    const int side = b.vertexCount();
    for (int k = 0; k < kSides; ++k) {
        const float a = 2 * kPi * float(k) / kSides;
        const Vector3 p{std::cos(a), 0, std::sin(a)};
        b.AddVertex(p, {float(k) / kSides, 0});
        b.AddVertex(p + Vector3{0, 1, 0}, {float(k) / kSides, 1});
    }
    for (int k = 0; k < kSides; ++k) {
        const int a = side + 2 * k, n = side + 2 * ((k + 1) % kSides);
        b.AddQuad(0, a, a + 1, n + 1, n);
    }
    // The top, a fan about its middle (the ring runs clockwise seen from above, so the
    // fan faces up).
    const int centre = b.AddVertex({0, 1, 0}, {0.5f, 0.5f});
    const int ring = b.vertexCount();
    for (int k = 0; k < kSides; ++k) {
        const float a = -2 * kPi * float(k) / kSides;
        b.AddVertex({std::cos(a), 1, std::sin(a)},
                    {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    b.AddFan(0, centre, ring, kSides);
    return std::move(b).Build("Disc");
}

std::shared_ptr<Mesh> MakeWedge() {
    MeshBuilder b(1);
    const float h = 0.5f;
    const Vector3 lowL{-h, 0, -h}, lowR{h, 0, -h}, backL{-h, 0, h}, backR{h, 0, h}, topL{-h, 1, h},
        topR{h, 1, h};
    const std::array<Vector2, 4> uv{Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b.AddFlatQuad(0, {lowL, lowR, topR, topL}, uv, {0, 1, -1});    // the slope
    b.AddFlatQuad(0, {backL, backR, topR, topL}, uv, {0, 0, 1});   // the back
    b.AddFlatQuad(0, {lowL, lowR, backR, backL}, uv, {0, -1, 0});  // the bottom
    for (float x : {-h, h}) {                                      // the two sides
        const int a = b.AddVertex({x, 0, -h}, {0, 0});
        const int c = b.AddVertex({x, 0, h}, {1, 0});
        const int d = b.AddVertex({x, 1, h}, {1, 1});
        if (x < 0)
            b.AddTriangle(0, a, c, d);
        else
            b.AddTriangle(0, a, d, c);
    }
    return std::move(b).Build("Wedge");
}

std::shared_ptr<Mesh> MakeGround() {
    MeshBuilder b(1);
    const float h = 0.5f * SetPieces::kGroundSize,
                t = SetPieces::kGroundSize / SetPieces::kGroundTile;
    b.AddFlatQuad(0, {Vector3{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                  {Vector2{0, 0}, {t, 0}, {t, t}, {0, t}}, {0, 1, 0});
    return std::move(b).Build("Ground");
}

// Dark tarmac with a painted line along two edges of every tile: the grid shows how fast
// the car goes.
std::shared_ptr<engine::Texture> MakeAsphalt() {
    return Painted("Asphalt", 128, [](int x, int y) {
        const bool line = x < 2 || y < 2;
        const float g = 0.21f + 0.06f * Grain(x, y);
        return line ? Color{0.55f, 0.54f, 0.5f, 1} : Color{g, g, g * 1.05f, 1};
    });
}

std::shared_ptr<engine::Texture> MakeStripes() {
    return Painted("Stripes", 64, [](int x, int y) {
        return ((x + y) / 16) % 2 ? Color{0.95f, 0.75f, 0.1f, 1} : Color{0.1f, 0.1f, 0.1f, 1};
    });
}

// The meshes and textures: made once per process, shared by every engine.
struct Made {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<engine::Texture> texture;
};
Made MakePiece(const Piece& piece) {
    switch (piece) {
        case Piece::Box:
            return {MakeBox(), nullptr};
        case Piece::Disc:
            return {MakeDisc(), nullptr};
        case Piece::Wedge:
            return {MakeWedge(), nullptr};
        case Piece::Ground:
            return {MakeGround(), nullptr};
        case Piece::AsphaltTexture:
            return {nullptr, MakeAsphalt()};
        case Piece::StripesTexture:
            return {nullptr, MakeStripes()};
    }
    return {};
}
const Made& Pieces(Piece piece) {
    static AssetCache<Made, Piece> made(MakePiece);
    return made[piece];
}

}  // namespace

const std::shared_ptr<Mesh>& SetPieces::Box() {
    return Pieces(Piece::Box).mesh;
}
const std::shared_ptr<Mesh>& SetPieces::Disc() {
    return Pieces(Piece::Disc).mesh;
}
const std::shared_ptr<Mesh>& SetPieces::Wedge() {
    return Pieces(Piece::Wedge).mesh;
}
const std::shared_ptr<Mesh>& SetPieces::Ground() {
    return Pieces(Piece::Ground).mesh;
}

const std::shared_ptr<Material>& SetPieces::Asphalt() {
    return Once(cache.asphalt, [] {
        auto m = Plain("Asphalt", Color::white(), 0.05f);
        m->SetMainTexture(Pieces(Piece::AsphaltTexture).texture);
        return m;
    });
}

const std::shared_ptr<Material>& SetPieces::Concrete() {
    return Once(cache.concrete, [] { return Plain("Concrete", {0.62f, 0.6f, 0.57f, 1}, 0.1f); });
}

const std::shared_ptr<Material>& SetPieces::Stripes() {
    return Once(cache.stripes, [] {
        auto m = Plain("Stripes", Color::white(), 0.2f);
        m->SetMainTexture(Pieces(Piece::StripesTexture).texture);
        return m;
    });
}

const std::shared_ptr<Material>& SetPieces::StageFloor() {
    return Once(cache.stageFloor, [] {
        return Plain("Stage floor", {0.1f, 0.11f, 0.13f, 1}, 0.55f);
    });
}

const std::shared_ptr<Material>& SetPieces::Podium() {
    return Once(cache.podium, [] { return Plain("Podium", {0.2f, 0.21f, 0.24f, 1}, 0.45f); });
}

const std::shared_ptr<Material>& SetPieces::StageWall() {
    return Once(cache.stageWall, [] {
        return Plain("Stage wall", {0.16f, 0.18f, 0.22f, 1}, 0.1f);
    });
}

const std::shared_ptr<Material>& SetPieces::Lamp() {
    return Once(cache.lamp, [] {
        auto m = Plain("Lamp", {1, 0.95f, 0.85f, 1}, 0.2f);
        m->SetColor("_EmissionColor", {1, 0.92f, 0.8f, 1});
        return m;
    });
}

}  // namespace content
