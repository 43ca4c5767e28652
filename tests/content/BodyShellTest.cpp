// The bodies the cars are made of: meshes a deformer can dent and a renderer can shade, of
// the size their numbers say, with room for their wheels.
#include "content/cars/BodyShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>

#include "content/cars/CarAssets.h"
#include "content/cars/CarLibrary.h"
#include "content/cars/WheelModel.h"

using content::BodyShell;
using content::CarLibrary;
using engine::Vector3;

namespace {

// Each car made once for all the tests of this file; nothing here changes them.
class EveryBody : public ::testing::TestWithParam<int> {
protected:
    static const content::CarAssets& Car(int index) {
        static const content::CommonMaterials common = content::CommonMaterials::Make();
        static std::array<std::unique_ptr<content::CarAssets>, CarLibrary::kCarCount> made;
        auto& car = made[index];
        if (!car) {
            const auto rim = content::CarModels()[index].design.stockRim;
            car = std::make_unique<content::CarAssets>(
                content::BuildCarAssets(index, common, content::MakeWheelMesh(rim, "wheel")));
        }
        return *car;
    }
};

std::string CarName(const ::testing::TestParamInfo<int>& info) {
    return content::CarModels()[info.param].name;
}

// The bumpers, lamps and grille, and the cabin's lining: sub-meshes of the body that are not
// its shell.
bool IsFitting(const BodyShell& shell, int subMesh) {
    return (subMesh >= shell.details && subMesh < shell.details + content::Details::kSubMeshes) ||
           subMesh == shell.lining;
}

using Key = std::array<uint32_t, 3>;
Key KeyOf(const Vector3& p) {
    return {std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
            std::bit_cast<uint32_t>(p.z)};
}

}  // namespace

TEST_P(EveryBody, IsOneSmoothShellOfSoundTriangles) {
    const content::CarAssets& a = Car(GetParam());
    const engine::Mesh& body = *a.shell.body;
    ASSERT_GE(body.vertexCount(), 10000);
    ASSERT_LE(body.vertexCount(), 60000);
    const auto& v = body.vertices();
    const auto& n = body.normals();
    ASSERT_EQ(n.size(), v.size());

    // The shell's own triangles: the details on it and the cabin's lining are pieces of
    // their own.
    const BodyShell& shell = a.shell;
    std::vector<int> t;
    for (int sub = 0; sub < body.subMeshCount(); ++sub)
        if (!IsFitting(shell, sub)) {
            const auto part = body.GetTriangles(sub);
            t.insert(t.end(), part.begin(), part.end());
        }
    std::vector<bool> used(v.size(), false);
    for (int i : t)
        used[i] = true;

    // Every vertex is where only it is: no split vertices, so shading is smooth across every
    // edge of the shell; normals are unit length.
    std::vector<Key> positions;
    for (size_t i = 0; i < v.size(); ++i) {
        ASSERT_TRUE(std::isfinite(v[i].x) && std::isfinite(v[i].y) && std::isfinite(v[i].z)) << i;
        ASSERT_NEAR(glm::length(n[i]), 1, 1e-3f) << "vertex " << i;
        if (used[i]) positions.push_back(KeyOf(v[i]));
    }
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end());

    // No triangle is a sliver of no area, and none faces against its corners' normals (a
    // fold of the surface would).
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(glm::length(face), 2e-7f) << "triangle " << i / 3;
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(glm::normalize(face), n[t[i + k]]), 0)
                << "triangle " << i / 3 << " corner " << k;
    }
}

TEST_P(EveryBody, IsClosedFacesOutwardsAndHasItsSize) {
    const content::CarAssets& a = Car(GetParam());
    const content::CarDesign& s = a.model->design;
    const BodyShell& shell = a.shell;

    // The shell with its rear window pane in the hole the pane fills: every edge between two
    // triangles (the sticker sheet over the bonnet is a sheet, not part of the shell). The
    // body's vertices are each at a place of their own; the pane's are found by place.
    const engine::Mesh& body = *shell.body;
    EXPECT_EQ(shell.flagWindow != nullptr, a.isFlag);
    std::vector<std::pair<Key, int>> places;
    for (int i = 0; i < body.vertexCount(); ++i)
        places.push_back({KeyOf(body.vertices()[i]), i});
    std::sort(places.begin(), places.end());
    std::vector<uint64_t> edges;
    double volume = 0;
    auto add = [&](const engine::Mesh& mesh, int subMesh, auto&& id) {
        const auto t = mesh.GetTriangles(subMesh);
        const auto& v = mesh.vertices();
        for (size_t i = 0; i < t.size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                const uint64_t p = id(t[i + k]), q = id(t[i + (k + 1) % 3]);
                edges.push_back(std::min(p, q) << 32 | std::max(p, q));
            }
            volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]])) / 6.0;
        }
    };
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (int sub = 0; sub < body.subMeshCount(); ++sub) {
        if (sub == shell.sticker || IsFitting(shell, sub)) continue;
        add(body, sub, [](int i) { return uint64_t(i); });
        for (int i : body.GetTriangles(sub)) {
            lo = glm::min(lo, body.vertices()[i]);
            hi = glm::max(hi, body.vertices()[i]);
        }
    }
    if (shell.flagWindow)
        add(*shell.flagWindow, 0, [&](int i) {
            const Key k = KeyOf(shell.flagWindow->vertices()[i]);
            auto it = std::lower_bound(places.begin(), places.end(), std::pair{k, 0});
            return it != places.end() && it->first == k ? uint64_t(it->second)
                                                        : uint64_t(body.vertexCount() + i);
        });
    std::sort(edges.begin(), edges.end());
    int open = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i;
        while (j < edges.size() && edges[j] == edges[i])
            ++j;
        open += j - i != 2;
        i = j;
    }
    EXPECT_EQ(open, 0);

    // Outward facing encloses a positive volume, and a car fills much of its box.
    const float top = std::max(s.height, s.cargoHeight);
    const double box = double(s.length) * s.width * (top - s.groundClearance);
    EXPECT_GT(volume, 0.3 * box);
    EXPECT_LT(volume, box);
    engine::Bounds b;
    b.SetMinMax(lo, hi);
    EXPECT_NEAR(b.size().z, s.length, 1e-3f);
    EXPECT_NEAR(b.size().x, s.width, 0.04f);
    EXPECT_NEAR(b.max().y, top, 0.02f);
    EXPECT_NEAR(b.min().y, s.groundClearance, 0.02f);
}

TEST_P(EveryBody, MapsStickerAndFlagOntoTheirPlaces) {
    const content::CarAssets& a = Car(GetParam());
    const BodyShell& shell = a.shell;
    auto coverage = [](const engine::Mesh& mesh, std::vector<int> indices) {
        engine::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int i : indices) {
            lo = glm::min(lo, mesh.uv()[i]);
            hi = glm::max(hi, mesh.uv()[i]);
        }
        return std::pair{lo, hi};
    };
    if (a.isSticker) {
        // The sheet spans the texture over the bonnet, ahead of the windscreen.
        ASSERT_GE(shell.sticker, 0);
        const auto indices = shell.body->GetTriangles(shell.sticker);
        ASSERT_FALSE(indices.empty());
        const auto [lo, hi] = coverage(*shell.body, indices);
        EXPECT_NEAR(lo.x, 0, 1e-4f);
        EXPECT_NEAR(hi.x, 1, 1e-4f);
        EXPECT_NEAR(lo.y, 0, 0.05f);
        EXPECT_NEAR(hi.y, 1, 0.05f);
        // Every corner of the sheet lies just above a point of the body.
        std::set<int> sheet(indices.begin(), indices.end());
        std::set<std::pair<uint32_t, uint32_t>> surface;
        const auto& v = shell.body->vertices();
        for (int i = 0; i < shell.body->vertexCount(); ++i)
            if (!sheet.count(i))
                surface.insert({std::bit_cast<uint32_t>(v[i].x), std::bit_cast<uint32_t>(v[i].z)});
        for (int i : sheet)
            EXPECT_TRUE(
                surface.count({std::bit_cast<uint32_t>(v[i].x), std::bit_cast<uint32_t>(v[i].z)}))
                << i;
        const content::BodyProfile profile(a.model->design);
        for (int i : sheet)
            EXPECT_GT(v[i].z, profile.windscreenBase());
    } else {
        EXPECT_EQ(shell.sticker, -1);
    }
    if (a.isFlag) {
        ASSERT_TRUE(shell.flagWindow);
        const engine::Mesh& pane = *shell.flagWindow;
        std::vector<int> all(pane.vertexCount());
        for (int i = 0; i < pane.vertexCount(); ++i)
            all[i] = i;
        const auto [lo, hi] = coverage(pane, all);
        EXPECT_EQ(lo, engine::Vector2(0, 0));
        EXPECT_EQ(hi, engine::Vector2(1, 1));
        // The pane is the rear window: behind the roof, above the waist.
        const content::BodyProfile profile(a.model->design);
        for (const Vector3& p : pane.vertices()) {
            EXPECT_LT(p.z, profile.windscreenTop());
            EXPECT_GT(p.y, profile.Waist(p.z) - 0.02f);
        }
    }
}

TEST_P(EveryBody, LeavesRoomForItsWheelsStandingOnTheGround) {
    const content::CarAssets& a = Car(GetParam());
    const content::CarDesign& s = a.model->design;
    ASSERT_EQ(a.wheelMounts.size(), size_t(2 * s.axles));
    // A wheel's tyre, as the body could meet it with the body at its lowest setting.
    for (const Vector3& w : a.wheelMounts) {
        EXPECT_FLOAT_EQ(w.y, s.wheelRadius);  // resting on the ground
        for (const Vector3& p : a.shell.body->vertices()) {
            const float across = std::abs(p.x - w.x);
            const float round = std::hypot(p.y + s.lowestBody - w.y, p.z - w.z);
            ASSERT_FALSE(across < 0.5f * s.wheelWidth && round < s.wheelRadius)
                << "body point (" << p.x << ", " << p.y << ", " << p.z << ") inside the wheel at z "
                << w.z;
        }
    }
    // The wheel mesh is one unit in radius and width, so its scale is its size.
    const engine::Bounds unit = a.stockWheel->bounds();
    EXPECT_NEAR(unit.extents.y, 1, 1e-4f);
    EXPECT_NEAR(unit.extents.z, 1, 1e-4f);
    EXPECT_NEAR(unit.size().x, 1, 0.02f);
    EXPECT_EQ(a.wheelScale, Vector3(s.wheelWidth, s.wheelRadius, s.wheelRadius));
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryBody, ::testing::Range(0, CarLibrary::kCarCount), CarName);
