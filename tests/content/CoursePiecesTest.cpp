// The crash-course pieces of a level file as the game plays them: each launcher fires the
// catapult whose zone the car entered, the arm really throws what stands on it along its
// heading and holds it flat until then, and a cross is flung along its pitched up direction
// once its release zone has waited its delay.
#include "content/levels/CoursePieces.h"

#include <gtest/gtest.h>

#include <string>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/ui/Widgets.h"
#include "levels/CatapultZone.h"
#include "platform/core/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"

using content::LevelFile;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// A level's pieces built and given what they do, with a drive UI for the start button.
struct Course {
    engine::TestWorld world;
    content::CourseScene scene;
    std::vector<Ref<SceneObject>> objects;

    explicit Course(const std::string& pieces) {
        const content::LevelDescription level = LevelFile::Parse(
            R"({"format": 1, "name": "Test", "spawn": {"position": [0, 0, 0]}, "pieces": [)" +
                pieces + "]}",
            "test.json");
        scene.drive = content::ui::Group(content::ui::Canvas("Canvas")->transform(), "Drive");
        objects = content::BuildSet(level, nullptr);
        content::BuildCoursePieces(level.pieces, objects, nullptr, scene);
        world.Frame();
    }
    Ref<SceneObject> Piece(const std::string& name) const {
        for (const auto& o : objects)
            if (o->name == name) return o;
        ADD_FAILURE() << "no piece " << name;
        return nullptr;
    }
    // The player's car, as the zones know it: tagged at its root, a collider below.
    engine::Collider& Car() {
        if (!car_) {
            car_ = world.Create("Car");
            car_->tag = "Player";
            body_ = world.Create("Body", car_)->AddComponent<engine::BoxCollider>();
        }
        return *body_;
    }
    void Enter(const std::string& zone) {
        world.EnterTrigger(*Piece(zone)->GetComponent<engine::Behaviour>(), Car());
    }
    void Leave(const std::string& zone) {
        world.ExitTrigger(*Piece(zone)->GetComponent<engine::Behaviour>(), Car());
    }
    void PressStart() const {
        ASSERT_TRUE(scene.startButton->GetComponent<engine::Button>()->Click());
    }
    bool MotorOn(const std::string& arm) const {
        return Piece(arm)->GetComponent<engine::HingeJoint>()->useMotor;
    }

private:
    Ref<SceneObject> car_;
    Ref<engine::BoxCollider> body_;
};

std::string TwoCatapults(const char* launcher) {
    std::string s;
    for (const char* name : {"A", "B"}) {
        const float x = name[0] == 'A' ? -5.0f : 5.0f;
        s += std::string(s.empty() ? "" : ",") + R"({"kind": "catapult", "name": ")" + name +
             R"(", "launcher": ")" + launcher + R"(", "position": [)" + std::to_string(x) +
             R"(, 0, 0]}, {"kind": "trigger", "name": "Zone )" + name +
             R"(", "action": "catapult", "target": ")" + name + R"(", "position": [)" +
             std::to_string(x) + R"(, 1, 0], "size": [4, 2, 8]})";
    }
    return s;
}

}  // namespace

TEST(CoursePieces, EachLauncherFiresTheCatapultWhoseZoneTheCarEntered) {
    for (const char* launcher : {"course", "xtreme", "zone"}) {
        SCOPED_TRACE(launcher);
        Course c(TwoCatapults(launcher));
        const Ref<SceneObject> start = c.scene.startButton;
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->activeSelf());

        c.Enter("Zone B");
        EXPECT_TRUE(start->activeSelf());
        c.Leave("Zone B");
        EXPECT_FALSE(start->activeSelf());
        c.Enter("Zone B");
        c.PressStart();
        EXPECT_FALSE(start->activeSelf());
        EXPECT_FALSE(c.Piece("Zone B")->activeSelf());
        EXPECT_TRUE(c.Piece("Zone A")->activeSelf());
        c.world.Advance(1.1);
        EXPECT_TRUE(c.MotorOn("B"));
        EXPECT_FALSE(c.MotorOn("A"));
        c.world.Advance(3);
        EXPECT_FALSE(c.MotorOn("B"));
        EXPECT_TRUE(c.Piece("Zone B")->activeSelf());

        // The other catapult, through the same button.
        c.Enter("Zone A");
        c.PressStart();
        c.world.Advance(1.1);
        EXPECT_TRUE(c.MotorOn("A"));
        EXPECT_FALSE(c.MotorOn("B"));
    }
}

TEST(CoursePieces, TheArmHoldsALoadFlatUntilItThrowsItUpAndAlongItsHeading) {
    struct Case {
        float heading;
        Vector3 forward;
    };
    for (const Case& k : {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}}) {
        SCOPED_TRACE(k.heading);
        Course c(R"({"kind": "catapult", "name": "Arm", "position": [0, 0, 0], "heading": )" +
                 std::to_string(k.heading) + R"(},
                  {"kind": "trigger", "name": "Zone", "action": "catapult", "target": "Arm",
                   "position": [0, 1, 0], "size": [4, 2, 8]})");
        // A car's weight standing on the middle of the arm, half way to its hinge.
        const Ref<SceneObject> load = c.world.Create("Load");
        load->transform().SetPosition({0, 0.3f + 0.7f, 0});
        load->transform().SetRotation(engine::Euler(0, k.heading, 0));
        load->AddComponent<engine::BoxCollider>()->size = Vector3{1.8f, 1.4f, 4};
        load->AddComponent<engine::Rigidbody>()->mass = 1500;

        c.world.Advance(2);
        EXPECT_NEAR(load->transform().position().y, 1, 0.05);

        c.Enter("Zone");
        c.PressStart();
        c.world.Advance(2);
        const Vector3 p = load->transform().position();
        EXPECT_GT(p.y, 4) << "thrown up";
        EXPECT_GT(glm::dot(p, k.forward), 2) << "thrown along the heading";
        EXPECT_LT(std::abs(glm::dot(p, glm::cross(k.forward, Vector3(0, 1, 0)))), 0.5f);
    }
}

TEST(CoursePieces, ACrossWaitsForItsReleaseAndIsFlungAlongItsPitchedUpDirection) {
    Course c(R"({"kind": "cross", "name": "Cross", "position": [0, 20, 0], "heading": 90,
                 "pitch": 30, "speed": 10},
                {"kind": "trigger", "name": "Wire", "action": "release", "target": "Cross",
                 "delay": 0.5, "position": [0, 1, -10], "size": [10, 2, 1]})");
    const Ref<SceneObject> cross = c.Piece("Cross");
    EXPECT_FALSE(cross->activeSelf());
    engine::BoxCollider& anything = *c.world.Create("Crate")->AddComponent<engine::BoxCollider>();
    c.world.EnterTrigger(*c.Piece("Wire")->GetComponent<engine::Behaviour>(), anything);
    c.world.Advance(0.45);
    EXPECT_FALSE(cross->activeSelf());
    c.world.Advance(0.1);
    ASSERT_TRUE(cross->activeSelf());
    const Vector3 v = cross->GetComponent<engine::Rigidbody>()->velocity();
    // Leaning 30 degrees toward its heading, +x; upward less what gravity has taken since.
    EXPECT_NEAR(v.x, 10 * 0.5f, 0.05f);
    EXPECT_LT(v.y, 10 * 0.866f);
    EXPECT_GT(v.y, 10 * 0.866f - 9.81f * 0.1f);
    EXPECT_NEAR(v.z, 0, 0.05f);
}
