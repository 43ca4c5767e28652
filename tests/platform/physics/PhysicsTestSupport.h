#pragma once
// Small scenes for the physics tests: a ground, boxes, and a behaviour that writes down
// the contact reports it gets.
#include <string>
#include <vector>

#include <array>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Mesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

namespace engine::test {

// Writes down every contact report its object gets, as "<what> <other object's name>".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::vector<Ref<Collider>> triggerOthers;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("trigger enter " + other.sceneObject().name);
        triggerOthers.emplace_back(other);
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("trigger exit " + other.sceneObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision " + c.sceneObject().name);
        collisions.push_back(c);
    }
};

// A static box whose top face is at y = 0.
inline Ref<SceneObject> MakeGround(TestWorld& world, const std::string& name = "Ground") {
    auto ground = world.Create(name);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    return ground;
}

// A unit box with a body, centred at `at`.
inline Ref<SceneObject> MakeBox(TestWorld& world, const std::string& name, const Vector3& at,
                                float mass = 1) {
    auto box = world.Create(name);
    box->transform().SetPosition(at);
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>()->mass = mass;
    return box;
}

// A closed box mesh around the origin whose triangles face outwards.
inline std::shared_ptr<Mesh> MakeBoxMesh(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    const std::array<std::array<int, 4>, 6> faces = {
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    std::vector<int> indices;
    for (const auto& f : faces)
        for (const std::array<int, 3>& t :
             {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            const Vector3 n = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
            const bool outwards = glm::dot(n, v[t[0]] + v[t[1]] + v[t[2]]) > 0;
            indices.insert(indices.end(), {t[0], outwards ? t[1] : t[2], outwards ? t[2] : t[1]});
        }
    mesh->SetVertices(v);
    mesh->SetTriangles(indices);
    return mesh;
}

// A square of the given half size in the plane y = 0, facing up.
inline std::shared_ptr<Mesh> MakeFloorMesh(float half) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace engine::test
