#pragma once
// Small scenes for the physics tests: a ground, boxes, and a behaviour that writes down
// the contact reports it gets.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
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

}  // namespace engine::test
