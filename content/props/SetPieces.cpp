#include "content/props/SetPieces.h"

#include <algorithm>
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
    std::shared_ptr<Material> asphalt, concrete, stripes, crate, cone, road, kerb, stageFloor,
        podium, polishedStage, stageWall, lamp, water;
};
Cache cache;
// The callback empties every slot, after which the next request builds afresh. `cache` is defined
// first, so it is constructed before this object and destroyed after it.
const engine::SharedState shared([] { cache = {}; });

enum class Piece {
    Box,
    Disc,
    Wedge,
    Ground,
    Cone,
    Barrier,
    RoadStrip,
    Kerb,
    AsphaltTexture,
    StripesTexture,
    CrateTexture,
    ConeTexture,
    RoadTexture,
    KerbTexture,
};
// A piece, and for a strip or a kerb how often its markings repeat along it.
struct PieceKey {
    Piece piece;
    int repeats = 0;
    auto operator<=>(const PieceKey&) const = default;
};

// Fills an empty slot with what `make` returns and hands back a reference to the slot itself, not
// a copy. After a reset that reference reads null until the slot is filled again, so a caller that
// keeps the resource should copy the shared_ptr.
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

// A surface that blends in the reflection a Reflection on it renders, by `reflectivity`.
std::shared_ptr<Material> Mirroring(const char* name, Color colour, float gloss,
                                    float reflectivity) {
    auto m = Plain(name, colour, gloss);
    m->SetTexture("_ReflectionTex", nullptr);  // declared: the Reflection fills it
    m->SetFloat("_Reflectivity", reflectivity);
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
            // Channels must lie in 0..1: 0.55 becomes 140 and 1 becomes 255, while anything larger
            // would wrap round in the byte. The colour's alpha is ignored and every pixel is
            // opaque.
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
    // Unsigned arithmetic wraps by definition, so the mixing may overflow freely. The top eight
    // bits of the product give 0..255, scaled to 0..1 with both ends included.
    const unsigned h = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
    return float((h * 2654435761u) >> 24) / 255.0f;
}

}  // namespace

engine::Ref<engine::SceneObject> SetPieces::Show(std::string name, engine::Transform* parent,
                                                 const std::shared_ptr<Mesh>& mesh,
                                                 std::shared_ptr<Material> material) {
    engine::Ref<engine::SceneObject> o = engine::CreateObject(std::move(name), parent);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    // One material is enough because the shapes built here have a single sub-mesh.
    o->AddComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(material)};
    return o;
}

std::shared_ptr<Material> SetPieces::Paint(std::string name, engine::Color colour, float gloss,
                                           engine::Color glow) {
    auto m = std::make_shared<Material>(std::move(name));
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    if (glow.r + glow.g + glow.b > 0) m->SetColor("_EmissionColor", glow);
    return m;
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

// A traffic cone: a dark square foot and an orange cone with a small flat tip.
std::shared_ptr<Mesh> MakeCone() {
    constexpr int kSides = 24;
    constexpr float kFoot = 0.06f, kBottom = 0.36f, kTip = 0.05f;
    MeshBuilder b(1);
    const int foot = b.vertexCount();
    b.AddTaperedBox(0, {0, 0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, kFoot);
    for (int i = foot; i < b.vertexCount(); ++i)
        b.uv(i) = {0.5f, 0.02f};  // the foot's colour, at the bottom of the paint
    // The side: one ring at the foot and one at the tip, shared round, so it shades smooth.
    const int side = b.vertexCount();
    for (int k = 0; k < kSides; ++k) {
        const float a = 2 * kPi * float(k) / kSides;
        const Vector3 round{std::cos(a), 0, std::sin(a)};
        b.AddVertex(round * kBottom + Vector3{0, kFoot, 0}, {0.5f, kFoot});
        b.AddVertex(round * kTip + Vector3{0, 1, 0}, {0.5f, 1});
    }
    for (int k = 0; k < kSides; ++k) {
        const int a = side + 2 * k, n = side + 2 * ((k + 1) % kSides);
        b.AddQuad(0, a, a + 1, n + 1, n);
    }
    // The flat tip facing up, and the cone's underside on the foot (hidden, but it closes the
    // solid), each a fan of a ring of its own: clockwise seen from above faces up.
    for (const bool tip : {true, false}) {
        const float y = tip ? 1 : kFoot, radius = tip ? kTip : kBottom, turn = tip ? -1 : 1;
        const int centre = b.AddVertex({0, y, 0}, {0.5f, y});
        const int ring = b.vertexCount();
        for (int k = 0; k < kSides; ++k) {
            const float a = turn * 2 * kPi * float(k) / kSides;
            b.AddVertex({radius * std::cos(a), y, radius * std::sin(a)}, {0.5f, y});
        }
        b.AddFan(0, centre, ring, kSides);
    }
    return std::move(b).Build("Cone");
}

// A closed outline in the x-y plane drawn out along z from -0.5 to 0.5, each edge a flat
// face; uvs: u is x + 0.5, v runs along z from 0 to `repeats`. The outline is seen whole
// from `centre` (the end faces are fans about it).
std::shared_ptr<Mesh> Extruded(const char* name, const std::vector<Vector2>& outline,
                               Vector2 centre, int repeats) {
    MeshBuilder b(1);
    const float v = float(repeats);
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const Vector2 p = outline[k], q = outline[(k + 1) % n];
        const Vector2 middle = (p + q) * 0.5f;
        Vector2 out{q.y - p.y, p.x - q.x};
        if (glm::dot(out, middle - centre) < 0) out = -out;
        b.AddFlatQuad(
            0, {Vector3{p.x, p.y, -0.5f}, {q.x, q.y, -0.5f}, {q.x, q.y, 0.5f}, {p.x, p.y, 0.5f}},
            {Vector2{p.x + 0.5f, 0}, {q.x + 0.5f, 0}, {q.x + 0.5f, v}, {p.x + 0.5f, v}},
            {out.x, out.y, 0});
    }
    // The ends: a fan faces along (ring[k] - centre) x (ring[k + 1] - centre).
    float area = 0;
    for (size_t k = 0; k < n; ++k) {
        const Vector2 p = outline[k] - centre, q = outline[(k + 1) % n] - centre;
        area += p.x * q.y - p.y * q.x;
    }
    for (const float z : {-0.5f, 0.5f}) {
        const bool forward = (area > 0) == (z > 0);  // counter-clockwise seen from +z faces +z
        const int middle = b.AddVertex({centre.x, centre.y, z}, {centre.x + 0.5f, z + 0.5f});
        const int ring = b.vertexCount();
        for (size_t k = 0; k < n; ++k) {
            const Vector2 p = outline[forward ? k : n - 1 - k];
            b.AddVertex({p.x, p.y, z}, {p.x + 0.5f, (z + 0.5f) * v});
        }
        b.AddFan(0, middle, ring, int(n));
    }
    return std::move(b).Build(name);
}

// The profile of a jersey barrier, a unit wide at its foot and a unit high.
std::shared_ptr<Mesh> MakeBarrier() {
    return Extruded("Barrier",
                    {{0.5f, 0},
                     {0.5f, 0.09f},
                     {0.32f, 0.4f},
                     {0.12f, 1},
                     {-0.12f, 1},
                     {-0.32f, 0.4f},
                     {-0.5f, 0.09f},
                     {-0.5f, 0}},
                    {0, 0.45f}, 1);
}

std::shared_ptr<Mesh> MakeRoadStrip(int repeats) {
    return Extruded("Road strip", {{0.5f, 0}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 0}}, {0, 0.5f},
                    repeats);
}

std::shared_ptr<Mesh> MakeKerb(int repeats) {
    return Extruded("Kerb", {{0.5f, 0}, {0.3f, 1}, {-0.3f, 1}, {-0.5f, 0}}, {0, 0.5f}, repeats);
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

// Planks in a frame, braced corner to corner: a wooden crate's side.
std::shared_ptr<engine::Texture> MakeCrate() {
    constexpr int kSize = 128, kFrame = 14;
    return Painted("Crate", kSize, [](int x, int y) {
        const float grain = 0.9f + 0.1f * Grain(x / 3, y);
        const Color wood{0.66f * grain, 0.48f * grain, 0.27f * grain, 1};
        const Color dark{0.47f * grain, 0.33f * grain, 0.18f * grain, 1};
        const bool frame = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
        const bool brace = std::abs(x - y) < kFrame / 2 + 1;
        const bool gap = y % 25 == 0 || x == kFrame || x == kSize - kFrame - 1 || y == kFrame ||
                         y == kSize - kFrame - 1 || (!frame && std::abs(x - y) == kFrame / 2 + 1);
        if (gap) return Color{0.2f, 0.14f, 0.08f, 1};
        return frame || brace ? dark : wood;
    });
}

// A cone's paint, by height (v): a dark rubber foot, orange, and two white reflective bands.
std::shared_ptr<engine::Texture> MakeConePaint() {
    constexpr int kSize = 64;
    return Painted("Cone", kSize, [](int, int y) {
        const float v = (float(y) + 0.5f) / kSize;
        if (v < 0.05f) return Color{0.12f, 0.12f, 0.12f, 1};
        if ((v > 0.52f && v < 0.64f) || (v > 0.74f && v < 0.84f))
            return Color{0.95f, 0.95f, 0.93f, 1};
        return Color{1, 0.38f, 0.04f, 1};
    });
}

// A lane of tarmac across u with a solid white line near each edge and a dashed centre line
// along v: half the tile a dash, half a gap.
std::shared_ptr<engine::Texture> MakeRoad() {
    constexpr int kSize = 128;
    return Painted("Road", kSize, [](int x, int y) {
        const bool edge = (x >= 6 && x < 10) || (x >= kSize - 10 && x < kSize - 6);
        const bool dash = x >= kSize / 2 - 2 && x < kSize / 2 + 2 && y < kSize / 2;
        if (edge || dash) return Color{0.9f, 0.9f, 0.86f, 1};
        const float g = 0.17f + 0.05f * Grain(x, y);
        return Color{g, g, g * 1.05f, 1};
    });
}

// Red and white blocks along v, half the tile each.
std::shared_ptr<engine::Texture> MakeKerbPaint() {
    constexpr int kSize = 64;
    return Painted("Kerb", kSize, [](int, int y) {
        return y < kSize / 2 ? Color{0.8f, 0.08f, 0.06f, 1} : Color{0.94f, 0.94f, 0.92f, 1};
    });
}

// The meshes and textures: made once per process, shared by every engine.
struct Made {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<engine::Texture> texture;
};
Made MakePiece(const PieceKey& key) {
    switch (key.piece) {
        case Piece::Box:
            return {MakeBox(), nullptr};
        case Piece::Disc:
            return {MakeDisc(), nullptr};
        case Piece::Wedge:
            return {MakeWedge(), nullptr};
        case Piece::Ground:
            return {MakeGround(), nullptr};
        case Piece::Cone:
            return {MakeCone(), nullptr};
        case Piece::Barrier:
            return {MakeBarrier(), nullptr};
        case Piece::RoadStrip:
            return {MakeRoadStrip(key.repeats), nullptr};
        case Piece::Kerb:
            return {MakeKerb(key.repeats), nullptr};
        case Piece::AsphaltTexture:
            return {nullptr, MakeAsphalt()};
        case Piece::StripesTexture:
            return {nullptr, MakeStripes()};
        case Piece::CrateTexture:
            return {nullptr, MakeCrate()};
        case Piece::ConeTexture:
            return {nullptr, MakeConePaint()};
        case Piece::RoadTexture:
            return {nullptr, MakeRoad()};
        case Piece::KerbTexture:
            return {nullptr, MakeKerbPaint()};
    }
    return {};
}
const Made& Pieces(Piece piece, int repeats = 0) {
    static AssetCache<Made, PieceKey> made(MakePiece);
    return made[{piece, repeats}];
}

// Whole tiles of `tile` metres that fit best along `length`: at least one and at most a
// thousand, whatever the length, so a level cannot have meshes made without end.
int TilesAlong(float length, float tile) {
    constexpr float kMost = 1000;
    const float tiles = std::isfinite(length) ? std::round(length / tile) : 1;
    return int(std::clamp(tiles, 1.0f, kMost));
}

// A material showing one of the painted textures.
std::shared_ptr<Material> Dressed(const char* name, Piece texture, float gloss) {
    auto m = Plain(name, Color::white(), gloss);
    m->SetMainTexture(Pieces(texture).texture);
    return m;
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
const std::shared_ptr<Mesh>& SetPieces::Cone() {
    return Pieces(Piece::Cone).mesh;
}
const std::shared_ptr<Mesh>& SetPieces::Barrier() {
    return Pieces(Piece::Barrier).mesh;
}
const std::shared_ptr<Mesh>& SetPieces::RoadStrip(float length) {
    return Pieces(Piece::RoadStrip, TilesAlong(length, kRoadTile)).mesh;
}
const std::shared_ptr<Mesh>& SetPieces::Kerb(float length) {
    return Pieces(Piece::Kerb, TilesAlong(length, kKerbTile)).mesh;
}

const std::shared_ptr<Material>& SetPieces::Asphalt() {
    return Once(cache.asphalt, [] { return Dressed("Asphalt", Piece::AsphaltTexture, 0.05f); });
}

const std::shared_ptr<Material>& SetPieces::Concrete() {
    return Once(cache.concrete, [] { return Plain("Concrete", {0.62f, 0.6f, 0.57f, 1}, 0.1f); });
}

const std::shared_ptr<Material>& SetPieces::Stripes() {
    return Once(cache.stripes, [] { return Dressed("Stripes", Piece::StripesTexture, 0.2f); });
}

const std::shared_ptr<Material>& SetPieces::Crate() {
    return Once(cache.crate, [] { return Dressed("Crate", Piece::CrateTexture, 0.05f); });
}

const std::shared_ptr<Material>& SetPieces::ConePaint() {
    return Once(cache.cone, [] { return Dressed("Cone", Piece::ConeTexture, 0.35f); });
}

const std::shared_ptr<Material>& SetPieces::Road() {
    return Once(cache.road, [] { return Dressed("Road", Piece::RoadTexture, 0.05f); });
}

const std::shared_ptr<Material>& SetPieces::KerbPaint() {
    return Once(cache.kerb, [] { return Dressed("Kerb", Piece::KerbTexture, 0.25f); });
}

const std::shared_ptr<Material>& SetPieces::StageFloor() {
    return Once(cache.stageFloor, [] {
        return Plain("Stage floor", {0.1f, 0.11f, 0.13f, 1}, 0.55f);
    });
}

const std::shared_ptr<Material>& SetPieces::Podium() {
    return Once(cache.podium, [] { return Plain("Podium", {0.2f, 0.21f, 0.24f, 1}, 0.45f); });
}

const std::shared_ptr<Material>& SetPieces::PolishedStage() {
    return Once(cache.polishedStage, [] {
        return Mirroring("Polished stage", {0.14f, 0.15f, 0.18f, 1}, 0.6f, 0.32f);
    });
}

const std::shared_ptr<Material>& SetPieces::Water() {
    return Once(cache.water, [] {
        return Mirroring("Water", {0.05f, 0.16f, 0.2f, 1}, 0.7f, 0.55f);
    });
}

const std::shared_ptr<Material>& SetPieces::StageWall() {
    return Once(cache.stageWall, [] {
        return Plain("Stage wall", {0.16f, 0.18f, 0.22f, 1}, 0.1f);
    });
}

const std::shared_ptr<Material>& SetPieces::Lamp() {
    return Once(cache.lamp, [] {
        auto m = Plain("Lamp", {1, 0.95f, 0.85f, 1}, 0.2f);
        // The emission colour lets the lamp look lit whatever light falls on it.
        m->SetColor("_EmissionColor", {1, 0.92f, 0.8f, 1});
        return m;
    });
}

}  // namespace content
