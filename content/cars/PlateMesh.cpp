#include "content/cars/PlateMesh.h"

#include <array>

#include "content/AssetCache.h"
#include "content/cars/MeshBuilder.h"
#include "content/cars/PlateLayout.h"
#include "content/text/PlateGlyphs.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Mesh> MakePlateMesh(PlateSide side) {
    using namespace plate;
    // The reader's right and the way the face looks, in the plate's own space.
    const bool front = side == PlateSide::Front;
    const Vector3 right = front ? Vector3{-1, 0, 0} : Vector3{1, 0, 0};
    const Vector3 facing = front ? Vector3{0, 0, 1} : Vector3{0, 0, -1};
    const Vector3 up{0, 1, 0};
    // A point of the plate: u, v in millimetres from its bottom-left corner as a reader sees
    // it, `out` in metres out of the plate's back.
    const auto at = [&](float u, float v, float out) {
        return right * ((u - kWidth / 2) / 1000) + up * ((v - kHeight / 2) / 1000) + facing * out;
    };
    const auto rect = [&](float u0, float v0, float u1, float v1, float out) {
        return std::array{at(u0, v0, out), at(u0, v1, out), at(u1, v1, out), at(u1, v0, out)};
    };
    const std::array<Vector2, 4> whole = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

    MeshBuilder quads(kSlotCount);
    // The face, and a back and edges in the face's white.
    quads.AddFlatQuad(kFaceSlot, rect(0, 0, kWidth, kHeight, kPlateThickness), whole, facing);
    const Vector2 white{0.5f, 0.5f};
    const std::array<Vector2, 4> plain = {white, white, white, white};
    const auto edge = [&](float u0, float v0, float u1, float v1) {
        return std::array{at(u0, v0, 0), at(u0, v0, kPlateThickness), at(u1, v1, kPlateThickness),
                          at(u1, v1, 0)};
    };
    quads.AddFlatQuad(kFaceSlot, rect(0, 0, kWidth, kHeight, 0), plain, -facing);
    quads.AddFlatQuad(kFaceSlot, edge(0, kHeight, kWidth, kHeight), plain, up);
    quads.AddFlatQuad(kFaceSlot, edge(0, 0, kWidth, 0), plain, -up);
    quads.AddFlatQuad(kFaceSlot, edge(0, 0, 0, kHeight), plain, -right);
    quads.AddFlatQuad(kFaceSlot, edge(kWidth, 0, kWidth, kHeight), plain, right);

    // Each character's quad is its glyph texture whole, sized so the ink fills its place.
    const float inkHeight = kGlyphInkTop - kGlyphInkBottom;
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        const Place& p = kPlaces[i];
        const float w = p.width / kGlyphInkWidth, h = p.height / inkHeight;
        const float left = p.left + p.width / 2 - w / 2, bottom = p.bottom - h * kGlyphInkBottom;
        quads.AddFlatQuad(
            kSlotOfPlace[i],
            rect(left, bottom, left + w, bottom + h, kPlateThickness + kPlateCharacterLift), whole,
            facing);
    }
    return std::move(quads).Build(front ? "PlateFront" : "PlateBack");
}

const std::shared_ptr<engine::Mesh>& SharedPlateMesh(PlateSide side) {
    // Made once per process: every plate of every engine shows one of the two.
    static AssetCache<std::shared_ptr<engine::Mesh>, PlateSide> meshes(MakePlateMesh);
    return meshes[side];
}

}  // namespace content
