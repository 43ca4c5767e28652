#pragma once
// Scenes of our own for the window tests: a car-like painted body on a floor under a
// camera, and a way to open a hidden window over a test world and read what it drew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/testing/TestWorld.h"
#include "platform/window/WindowHost.h"

namespace window_test {

using namespace engine;

// A box of the given size centred on the origin, its faces outwards, with uvs.
inline std::shared_ptr<Mesh> BoxMesh(const Vector3& size) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> idx;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            const Vector3 normal = axes[a] * s;
            Vector3 u = axes[(a + 1) % 3], w = glm::cross(u, normal);  // cross(u, w) = normal
            w = -w;
            if (glm::dot(glm::cross(u, w), normal) < 0) w = -w;
            const Vector3 c = normal * h;
            const Vector3 du = u * h, dw = w * h;
            const int base = int(v.size());
            for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                v.push_back(c + du * float(x) + dw * float(y));
                n.push_back(normal);
                uv.push_back({(x + 1) * 0.5f, (y + 1) * 0.5f});
            }
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUVs(uv);
    mesh->SetTriangles(idx);
    return mesh;
}

// An ellipsoid of the given radii: `rings` x `segments` quads, smooth normals outwards.
inline std::shared_ptr<Mesh> BodyMesh(const Vector3& radii, int rings, int segments) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> idx;
    for (int r = 0; r <= rings; ++r) {
        const float theta = 3.14159265f * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 6.2831853f * float(s) / float(segments);
            v.push_back(Vector3{std::sin(theta) * std::cos(phi), std::cos(theta),
                                std::sin(theta) * std::sin(phi)} *
                        radii);
            uv.push_back({float(s) / float(segments), float(r) / float(rings)});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(v);
    mesh->SetUVs(uv);
    mesh->SetTriangles(idx);
    // Faces outwards: flip the winding if the first ring's normals point in.
    mesh->RecalculateNormals();
    const size_t probe = size_t(row * (rings / 2));
    if (glm::dot(mesh->normals()[probe], v[probe]) < 0) {
        for (size_t i = 0; i < idx.size(); i += 3)
            std::swap(idx[i + 1], idx[i + 2]);
        mesh->SetTriangles(idx);
        mesh->RecalculateNormals();
    }
    return mesh;
}

inline std::shared_ptr<Material> Paint(const std::string& name, const Color& c, float gloss = 0) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

inline Ref<SceneObject> Shape(TestWorld& world, const std::string& name, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material, const Vector3& position) {
    auto o = world.Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    o->AddComponent<MeshRenderer>()->sharedMaterials = {std::move(material)};
    return o;
}

// The garage in small: a painted body on a floor, a camera looking at it from the front.
struct CarScene {
    std::shared_ptr<Material> paint = Paint("Body", {0.85f, 0.1f, 0.1f, 1}, 0.3f);
    std::shared_ptr<Material> floorPaint = Paint("Floor", {0.45f, 0.45f, 0.47f, 1});
    Ref<SceneObject> body, floor, cameraObject;
    Ref<Camera> camera;

    explicit CarScene(TestWorld& world) {
        floor = Shape(world, "Floor", BoxMesh({40, 0.2f, 40}), floorPaint, {0, -0.1f, 0});
        body = Shape(world, "Body", BodyMesh({1.0f, 0.6f, 2.0f}, 48, 64), paint, {0, 0.7f, 0});
        cameraObject = world.Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetPosition({3.5f, 2.5f, -5.5f});
        cameraObject->transform().LookAt(Vector3{0, 0.6f, 0});
    }
};

// Pixels of the frame last shown, rows from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int yFromTop) const {
        const uint8_t* p = &rgba[(size_t(yFromTop) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    // The mean colour of a box of pixels around (x, y), y from the bottom as the engine
    // counts screen pixels.
    Color Mean(float x, float y, int half = 6) const {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const int px = std::clamp(int(x) + dx, 0, width - 1);
                const int py = std::clamp(height - 1 - int(y) + dy, 0, height - 1);
                const Color c = At(px, py);
                r += c.r;
                g += c.g;
                b += c.b;
                ++n;
            }
        return {float(r / n), float(g / n), float(b / n), 1};
    }
    // How many pixels differ from `other` by more than `threshold` in some channel.
    int Differences(const Frame& other, int threshold = 8) const {
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(rgba[i + c]) - int(other.rgba[i + c])) > threshold) {
                    ++n;
                    break;
                }
        return n;
    }
};

// A test world shown in a hidden 1280 x 720 window.
struct WindowWorld {
    TestWorld world;
    std::unique_ptr<WindowHost> host;

    explicit WindowWorld(int width = 1280, int height = 720) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        host = WindowHost::Open(world.engine(), options, error);
        if (!host) ADD_FAILURE() << "no window: " << error;
    }
    ~WindowWorld() { host.reset(); }

    Frame Show(int frames = 1) {
        world.Frames(frames);
        Frame f;
        f.rgba = host->ReadFrame(f.width, f.height);
        return f;
    }
    // With CRUMPLE_TEST_SHOTS set to a folder, the frame last shown goes there as
    // <name>.png, for a person to look at.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("CRUMPLE_TEST_SHOTS");
        if (!folder || !*folder) return;
        std::string error;
        if (!host->Screenshot(std::string(folder) + "/" + name + ".png", error))
            ADD_FAILURE() << error;
    }
};

// Is the colour mostly the given hue: that channel well above the other two.
inline bool Reddish(const Color& c) {
    return c.r > 0.25f && c.r > c.g * 1.8f && c.r > c.b * 1.8f;
}
inline bool Bluish(const Color& c) {
    return c.b > 0.25f && c.b > c.r * 1.5f && c.b > c.g * 1.2f;
}

}  // namespace window_test
