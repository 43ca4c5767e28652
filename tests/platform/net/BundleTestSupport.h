#pragma once
// A small car template to write as a bundle, and the means to take a bundle file apart
// and put it together again, to make damaged and hostile variants of it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Texture.h"
#include "platform/net/BundleWriter.h"

namespace bundletest {

using engine::Vector2;
using engine::Vector3;

// A box of 24 vertices (four per face, so each face has its own uvs) in two sub-meshes:
// five faces, then the top face on its own.
inline std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, Vector3 size) {
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 0, 1},
                                {0, 0, -1}, {0, -1, 0}, {0, 1, 0}};
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> indices;
    for (const Vector3& n : normals) {
        // Two directions across the face, turned so that the engine's front side of the
        // quad's triangles (the normal Mesh::RecalculateNormals finds) faces outward.
        const Vector3 a = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 b = glm::cross(n, a);
        const int first = int(vertices.size());
        for (Vector2 c : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
            vertices.push_back((n + a * c.x + b * c.y) * h);
            uv.push_back((c + Vector2{1, 1}) * 0.5f);
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + k);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    engine::SubMeshDescriptor sides, top;
    sides.indexStart = 0;
    sides.indexCount = 30;
    top.indexStart = 30;
    top.indexCount = 6;
    mesh->SetIndices(indices, {sides, top});
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return mesh;
}

inline std::shared_ptr<engine::Texture> Checker(int width, int height) {
    auto texture = std::make_shared<engine::Texture>(width, height, "Stripes");
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t((x + y) % 2 * 255),
                                     uint8_t(255 - y)});
    texture->SetPixels(width, height, rgba);
    return texture;
}

// A car template: a root with a painted two-part body (paint, and glass on top), two
// wheels sharing one mesh and one material, and an inactive, tagged light on layer 3.
struct Car {
    engine::Ref<engine::SceneObject> root, body, wheelLeft, wheelRight, light;
    std::shared_ptr<engine::Material> paint, glass, tyre;
};

inline Car MakeCar(const std::string& name = "Car") {
    Car car;
    car.paint = std::make_shared<engine::Material>("Body paint");
    car.paint->SetColor(engine::Color(0.8f, 0.1f, 0.2f, 1));
    car.paint->SetFloat("_Glossiness", 0.75f);
    car.paint->SetFloat("_Metallic", 0.25f);
    car.glass = std::make_shared<engine::Material>("Glass");
    car.glass->SetColor(engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    car.glass->SetMainTexture(Checker(4, 3));
    car.tyre = std::make_shared<engine::Material>("Tyre");
    car.tyre->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
    car.tyre->SetColor("_EmissionColor", engine::Color(0.5f, 0.25f, 0, 1));

    car.root = engine::CreateTemplate(name);
    car.root->transform().SetLocalPosition({1, 2, 3});
    car.root->transform().SetLocalRotation(engine::Euler(0, 30, 0));

    car.body = engine::CreateTemplate("Body", &car.root->transform());
    car.body->transform().SetLocalPosition({0, 0.5f, 0.25f});
    car.body->AddComponent<engine::MeshFilter>()->sharedMesh = BoxMesh("Body", {2, 1, 4});
    car.body->AddComponent<engine::MeshRenderer>()->sharedMaterials = {car.paint, car.glass};

    auto wheel = BoxMesh("Wheel", {0.3f, 0.6f, 0.6f});
    car.wheelLeft = engine::CreateTemplate("WheelLeft", &car.root->transform());
    car.wheelRight = engine::CreateTemplate("WheelRight", &car.root->transform());
    for (auto [w, x] : {std::pair{car.wheelLeft, -1.0f}, std::pair{car.wheelRight, 1.0f}}) {
        w->transform().SetLocalPosition({x, 0.3f, 1.2f});
        w->transform().SetLocalRotation(engine::Euler(10 * x, 0, 90));
        w->transform().SetLocalScale({1, 1.5f, 1});
        w->AddComponent<engine::MeshFilter>()->sharedMesh = wheel;
        w->AddComponent<engine::MeshRenderer>()->sharedMaterials = {car.tyre, car.tyre};
    }

    car.light = engine::CreateTemplate("Light", &car.body->transform());
    car.light->SetActive(false);
    car.light->tag = "Siren";
    car.light->layer = 3;
    return car;
}

inline std::vector<uint8_t> WriteCar(const Car& car, const std::string& name = "Car") {
    engine::BundleWriter writer;
    writer.templates = {{name, car.root}};
    writer.paint = car.paint;
    return writer.Write().value();
}

// A .glb file taken apart: its JSON and its binary chunk.
struct Glb {
    nlohmann::json json;
    std::vector<uint8_t> bin;

    static uint32_t U32(const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }

    static Glb Parse(const std::vector<uint8_t>& bytes) {
        Glb glb;
        const uint32_t jsonLength = U32(&bytes[12]);
        glb.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
        const size_t bin = 20 + jsonLength;
        if (bin < bytes.size())
            glb.bin.assign(bytes.begin() + long(bin + 8),
                           bytes.begin() + long(bin + 8 + U32(&bytes[bin])));
        return glb;
    }

    // The file again, lengths and padding as glTF wants them.
    std::vector<uint8_t> Bytes() const { return Join(json.dump(), bin); }

    static std::vector<uint8_t> Join(std::string text, std::vector<uint8_t> data) {
        while (text.size() % 4) text += ' ';
        while (data.size() % 4) data.push_back(0);
        const size_t total = 12 + 8 + text.size() + (data.empty() ? 0 : 8 + data.size());
        std::vector<uint8_t> out(total);
        size_t at = 0;
        auto put = [&](const void* p, size_t n) {
            std::memcpy(out.data() + at, p, n);
            at += n;
        };
        auto word = [&](uint32_t v) { put(&v, 4); };
        put("glTF", 4);
        word(2);
        word(uint32_t(total));
        word(uint32_t(text.size()));
        word(0x4E4F534A);
        put(text.data(), text.size());
        if (!data.empty()) {
            word(uint32_t(data.size()));
            word(0x004E4942);
            put(data.data(), data.size());
        }
        return out;
    }
};

}  // namespace bundletest
