/*
 * Copies a small car template and checks what the copy shares with its original. The fixture
 * builds a tree whose references point to its own component, its child, itself and one object
 * outside. Instantiate must turn the inner references towards the copied tree, keep the outer one,
 * and run callbacks on the copy once its references are in place. Later tests cover live and
 * inactive originals, parents, destroyed copies and hand-written copy constructors.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

class Body : public Component {
public:
    float mass = 1;
};

// Points at things in its own tree and outside it, as car templates do.
class Car : public Behaviour {
public:
    // The references cover different cases: a component, an object, a list of transforms, and a
    // target that is not copied.
    Ref<Body> body;
    Ref<SceneObject> wheel;
    std::vector<Ref<Transform>> mounts;
    Ref<SceneObject> target;  // outside the tree
    int created = 0, started = 0;
    bool bodyWasThereOnCreate = false;

    void OnCreate() override {
        ++created;
        // Sampled inside the callback, since a check made after Instantiate returns could not tell
        // whether the reference was already set when OnCreate ran.
        bodyWasThereOnCreate = static_cast<bool>(body);
    }
    void Start() override { ++started; }
};

struct InstantiateTest : ::testing::Test {
    // Members are built in this order, so the engine is running before any object is made, and it
    // is torn down after the references below have gone.
    TestWorld world;
    Ref<SceneObject> templ = CreateTemplate("Car");
    Ref<SceneObject> target = world.Create("Target");
    Ref<Car> car;

    void SetUp() override {
        auto wheel = CreateTemplate("Wheel", &templ->transform());
        wheel->transform().SetLocalPosition({1, 0, 2});
        car = templ->AddComponent<Car>();
        car->body = templ->AddComponent<Body>();
        car->body->mass = 1200;
        car->wheel = wheel;
        // One entry points to a child and one to the template's own root, so both kinds of inner
        // reference are tested inside a vector.
        car->mounts = {Ref<Transform>(wheel->transform()), Ref<Transform>(templ->transform())};
        car->target = target;
    }
};

TEST_F(InstantiateTest, RemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    auto copy = Instantiate(templ, {0, 5, 0}, Euler(0, 90, 0));
    auto c = copy->GetComponent<Car>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->body, copy->GetComponent<Body>());
    // Equal to the copy's own Body and different from the template's: the component was copied,
    // not shared, with its mass of 1200.
    EXPECT_NE(c->body, car->body);
    EXPECT_EQ(c->body->mass, 1200);
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(c->wheel.get(), &copy->transform().GetChild(0).sceneObject());
    EXPECT_EQ(c->mounts[0].get(), &copy->transform().GetChild(0));
    EXPECT_EQ(c->mounts[1].get(), &copy->transform());
    EXPECT_EQ(c->target, target);
    // The quarter turn sends the wheel's local (1,0,2) to (2,0,-1); adding the copy's position
    // (0,5,0) gives (2,5,-1).
    EXPECT_NEAR(glm::distance(c->wheel->transform().position(), Vector3(2, 5, -1)), 0, 1e-5);
    EXPECT_EQ(copy->name, "Car(Clone)");
}

TEST_F(InstantiateTest, TemplatesGetNoCallbacksAndCopiesGetThemOnceWhole) {
    EXPECT_EQ(car->created, 0);
    // Passing a component copies its whole object and returns the matching component of the copy,
    // which is why c->body is there too.
    auto c = Instantiate(Ref<Car>(car));
    EXPECT_EQ(c->created, 1);
    EXPECT_TRUE(c->bodyWasThereOnCreate);
    // OnCreate runs inside Instantiate, but Start waits for the next frame.
    EXPECT_EQ(c->started, 0);
    world.Frame();
    EXPECT_EQ(c->started, 1);
    EXPECT_EQ(car->started, 0);
}

TEST_F(InstantiateTest, CopyingALiveObjectCopiesItsCurrentState) {
    auto first = Instantiate(templ);
    // Both changes are made on the first copy, not the template, so finding them in the second
    // proves that the live object was the source.
    first->GetComponent<Car>()->body->mass = 50;
    first->transform().GetChild(0).sceneObject().SetActive(false);
    auto second = Instantiate(first);
    EXPECT_EQ(second->GetComponent<Car>()->body->mass, 50);
    EXPECT_FALSE(second->transform().GetChild(0).sceneObject().activeSelf());
    EXPECT_EQ(second->GetComponent<Car>()->body, second->GetComponent<Body>());
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyWithoutCallbacks) {
    templ->SetActive(false);
    auto copy = Instantiate(templ);
    EXPECT_FALSE(copy->activeSelf());
    // The inactive state is copied as well, so OnCreate is held back until the copy is first
    // switched on.
    EXPECT_EQ(copy->GetComponent<Car>()->created, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Car>()->created, 1);
}

TEST_F(InstantiateTest, UnderAParentKeepsTheTemplatesLocalPlacement) {
    auto holder = world.Create("Holder");
    holder->transform().SetPosition({0, 0, 10});
    templ->transform().SetLocalPosition({1, 0, 0});
    auto copy = Instantiate(templ, &holder->transform());
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // The local offset (1,0,0) is applied under the holder at (0,0,10), giving (1,0,10).
    EXPECT_NEAR(glm::distance(copy->transform().position(), Vector3(1, 0, 10)), 0, 1e-5);
}

TEST_F(InstantiateTest, DestroyedReferencesReadNull) {
    auto copy = Instantiate(templ);
    Ref<Car> c = copy->GetComponent<Car>();
    Ref<SceneObject> wheel = c->wheel;
    Destroy(copy);
    // The copy goes at the end of this frame. Its component and its child go with it, and
    // references to either then read as null.
    world.Frame();
    EXPECT_FALSE(c);
    EXPECT_FALSE(wheel);
    EXPECT_TRUE(c == nullptr);
    // Reading through a dead reference throws instead of touching freed memory.
    EXPECT_THROW(c->started, MissingReference);
    EXPECT_TRUE(car);  // the template is untouched
}

// Sets its references in the copy constructor's body, as hand-written copies do, and keeps
// its run-time state in a Fresh member.
class Rig : public Behaviour {
public:
    Ref<SceneObject> arm;
    Ref<SceneObject> armFromPointer;
    struct Work {
        int jobsInFlight = 0;
        std::vector<int> results;
    };
    engine::Fresh<Work> work;
    int setting = 0;

    Rig() = default;
    // Work goes through the initialiser list and the references through assignment. The second is
    // assigned from a raw pointer, so remapping has to work for that route too, not just for
    // copying one Ref to another.
    Rig(const Rig& o) : Behaviour(o), work(o.work), setting(o.setting) {
        arm = o.arm;
        armFromPointer = o.armFromPointer.get();
    }
};

TEST_F(InstantiateTest, ReferencesAssignedDuringTheCopyPointIntoTheCopy) {
    auto arm = CreateTemplate("Arm", &templ->transform());
    auto rig = templ->AddComponent<Rig>();
    rig->arm = arm;
    rig->armFromPointer = arm;
    auto copy = Instantiate(templ);
    auto r = copy->GetComponent<Rig>();
    // Looked up by name because the template already has a wheel as its first child.
    SceneObject* copiedArm = &copy->transform().Find("Arm")->sceneObject();
    EXPECT_EQ(r->arm.get(), copiedArm);
    EXPECT_EQ(r->armFromPointer.get(), copiedArm);
}

TEST_F(InstantiateTest, RunTimeStateStartsFreshInACopy) {
    auto rig = templ->AddComponent<Rig>();
    rig->setting = 7;
    rig->work->jobsInFlight = 3;
    rig->work->results = {1, 2};
    auto r = Instantiate(templ)->GetComponent<Rig>();
    EXPECT_EQ(r->setting, 7);
    // The setting is copied but the wrapped state is not: the copy constructor does pass o.work
    // on, and Fresh answers with a newly made Work.
    EXPECT_EQ(r->work->jobsInFlight, 0);
    EXPECT_TRUE(r->work->results.empty());
    EXPECT_EQ(rig->work->jobsInFlight, 3);  // the original keeps its own
}

}  // namespace
