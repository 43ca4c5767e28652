// The props' meshes: each a closed solid facing outwards, a unit wide, high and long on the
// ground, so a prop's size is what it measures; a road's and a kerb's markings keep their
// spacing whatever their length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "content/props/SetPieces.h"
#include "platform/testing/TestWorld.h"

using content::SetPieces;
using engine::Vector3;

namespace {

// A point of the mesh, to the thousandth: faces with vertices of their own meet there.
using Point = std::tuple<long, long, long>;
Point Key(const Vector3& p) {
    return {std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
}

// Every edge between two points is walked once each way by the faces around it: a closed
// surface whose faces all turn the same way.
bool ClosedAndConsistent(const engine::Mesh& mesh, std::string* why) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t k = 0; k < t.size(); k += 3)
        for (int e = 0; e < 3; ++e) {
            const Point a = Key(v[t[k + e]]), b = Key(v[t[k + (e + 1) % 3]]);
            if (a != b) ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) {
            *why = "an edge without its opposite";
            return false;
        }
    }
    return true;
}

// The volume the faces enclose: positive when they face outwards (a triangle (a, b, c)
// faces along cross(b - a, c - a)).
float Volume(const engine::Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    double volume = 0;
    for (size_t k = 0; k < t.size(); k += 3)
        volume += glm::dot(v[t[k]], glm::cross(v[t[k + 1]], v[t[k + 2]])) / 6.0;
    return float(volume);
}

float HighestV(const engine::Mesh& mesh) {
    float most = 0;
    for (const auto& uv : mesh.uv())
        most = std::max(most, uv.y);
    return most;
}

}  // namespace

TEST(SetPieces, EveryPropMeshIsAClosedOutwardSolidOfUnitSizeOnTheGround) {
    engine::TestWorld world;
    struct Case {
        const char* name;
        const std::shared_ptr<engine::Mesh>& mesh;
        float minVolume, maxVolume;  // of the unit box it fills
    };
    const Case cases[] = {
        {"cone", SetPieces::Cone(), 0.1f, 0.3f},
        {"barrier", SetPieces::Barrier(), 0.55f, 0.65f},
        {"road strip", SetPieces::RoadStrip(30), 0.999f, 1.001f},
        {"kerb", SetPieces::Kerb(30), 0.79f, 0.81f},
        {"wedge", SetPieces::Wedge(), 0.499f, 0.501f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Mesh& mesh = *c.mesh;
        const engine::Bounds b = mesh.bounds();
        EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
        EXPECT_NEAR(b.max().x, 0.5f, 1e-5f);
        EXPECT_NEAR(b.min().y, 0, 1e-5f);
        EXPECT_NEAR(b.max().y, 1, 1e-5f);
        EXPECT_NEAR(b.min().z, -0.5f, 1e-5f);
        EXPECT_NEAR(b.max().z, 0.5f, 1e-5f);
        std::string why;
        EXPECT_TRUE(ClosedAndConsistent(mesh, &why)) << why;
        const float volume = Volume(mesh);
        EXPECT_GT(volume, c.minVolume);
        EXPECT_LT(volume, c.maxVolume);
    }
}

TEST(SetPieces, RoadAndKerbMarkingsKeepTheirSpacingAndTheMeshesAreMadeOncePerLength) {
    struct Case {
        float length;
        float roadTiles, kerbTiles;
    };
    const Case cases[] = {
        {30, 5, 15},      {31, 5, 16},  // the nearest whole number of tiles
        {0.2f, 1, 1},                   // however short, one whole tile
        {1000, 167, 500}, {std::numeric_limits<float>::quiet_NaN(), 1, 1},
    };
    const std::shared_ptr<engine::Mesh>* first = nullptr;
    {
        engine::TestWorld world;
        first = &SetPieces::RoadStrip(30);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.length);
            EXPECT_EQ(HighestV(*SetPieces::RoadStrip(c.length)), c.roadTiles);
            EXPECT_EQ(HighestV(*SetPieces::Kerb(c.length)), c.kerbTiles);
        }
        EXPECT_NE(SetPieces::RoadStrip(30), SetPieces::RoadStrip(60));
    }
    engine::TestWorld next;
    const std::shared_ptr<engine::Mesh> made = *first;
    EXPECT_EQ(SetPieces::RoadStrip(30.4f), made);  // the same tiles: the same mesh, kept
}
