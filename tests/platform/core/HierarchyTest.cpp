#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePath.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// Counts callbacks, which tells a real change of state from a SetActive call that altered nothing
// in effect.
class Counter : public Behaviour {
public:
    int activations = 0, deactivations = 0, updates = 0;
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
    void Update() override { ++updates; }
};

TEST(Hierarchy, ActivationPropagatesToChildren) {
    TestWorld world;
    auto root = world.Create("Root");
    auto mid = world.Create("Mid", root);
    auto leaf = world.Create("Leaf", mid);
    auto counter = leaf->AddComponent<Counter>();

    mid->SetActive(false);
    leaf->SetActive(false);
    root->SetActive(false);
    // Switching off mid already made the leaf inactive. Switching off the leaf itself and then the
    // root changes nothing more for it, so there is a single callback.
    EXPECT_EQ(counter->deactivations, 1);
    leaf->SetActive(true);  // still under an inactive parent
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(counter->activations, 1);
    root->SetActive(true);
    // The root is on again but mid is still off, and one inactive ancestor is enough to hold the
    // leaf back.
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(counter->activations, 2);

    world.Frame();
    root->SetActive(false);
    world.Frame();
    // The one update comes from the frame before the root was switched off.
    EXPECT_EQ(counter->updates, 1);
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDeactivates) {
    TestWorld world;
    auto off = world.Create("Off");
    off->SetActive(false);
    auto child = world.Create("Child");
    auto counter = child->AddComponent<Counter>();
    // No SetActive call is made on the child; moving it under an inactive parent is what ends its
    // activity and triggers the callback.
    child->transform().SetParent(&off->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(counter->deactivations, 1);
}

TEST(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues) {
    TestWorld world;
    auto parent = world.Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});

    auto a = world.Create("A");
    a->transform().SetPosition({10, 0, 5});
    // With true the world position is kept and the local one is worked out anew; with false, as
    // for B below, the local values are kept and the object moves in the world.
    a->transform().SetParent(&parent->transform(), true);
    EXPECT_NEAR(glm::distance(a->transform().position(), Vector3(10, 0, 5)), 0, 1e-5);
    // (0,0,5) from the parent is 5 along -x in its space, halved by its scale.
    EXPECT_NEAR(glm::distance(a->transform().localPosition(), Vector3(-2.5f, 0, 0)), 0, 1e-5);

    auto b = world.Create("B");
    b->transform().SetLocalPosition({0, 0, 1});
    b->transform().SetParent(&parent->transform(), false);
    // The parent's quarter turn takes local +z to world +x and its scale doubles the length, so
    // (0,0,1) lands 2 beyond x = 10.
    EXPECT_NEAR(glm::distance(b->transform().position(), Vector3(12, 0, 0)), 0, 1e-5);
    EXPECT_EQ(parent->transform().childCount(), 2);
    EXPECT_EQ(&b->transform().root(), &parent->transform());
    EXPECT_EQ(parent->transform().Find("B"), &b->transform());
    // Two children have indices 0 and 1, so 2 is out of range. The next line would make the parent
    // a child of its own child, a cycle the tree refuses.
    EXPECT_THROW(parent->transform().GetChild(2), std::out_of_range);
    EXPECT_THROW(parent->transform().SetParent(&b->transform()), std::logic_error);
}

TEST(Hierarchy, ComponentLookupsWalkTheTree) {
    TestWorld world;
    auto root = world.Create("Root");
    auto child = world.Create("Child", root);
    auto grandchild = world.Create("Grandchild", child);
    auto c = grandchild->AddComponent<Counter>();
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), c);
    // The search upwards begins with the object itself, so its own Transform is found before any
    // ancestor's.
    EXPECT_EQ(grandchild->GetComponentInParent<Transform>().get(), &grandchild->transform());
    EXPECT_EQ(c->GetComponent<Counter>(), c);
    child->SetActive(false);
    EXPECT_FALSE(root->GetComponentInChildren<Counter>());
    // Passing true includes inactive objects; the plain call above skips the grandchild because
    // child, its parent, is off.
    EXPECT_EQ(root->GetComponentInChildren<Counter>(true), c);
}

TEST(Hierarchy, FindWithTagSeesOnlyActiveObjects) {
    TestWorld world;
    auto a = world.Create("A");
    a->tag = "Player";
    auto b = world.Create("B");
    b->tag = "Player";
    // Both objects carry the tag, and the one created first is returned until it is switched off.
    EXPECT_EQ(SceneObject::FindWithTag("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), b);
    EXPECT_EQ(SceneObject::FindAllWithTag("Player").size(), 1u);
    EXPECT_FALSE(SceneObject::FindWithTag("Enemy"));
    EXPECT_EQ(SceneObject::Find("B"), b);
}

// What a look at every object would answer: the live, active objects with the tag, in
// creation order.
std::vector<Ref<SceneObject>> TaggedByScan(std::string_view tag) {
    std::vector<Ref<SceneObject>> out;
    for (const auto& o : Engine::current().objects())
        if (!o->isTemplate() && !o->destroyed() && o->activeInHierarchy() && o->tag == tag)
            out.emplace_back(*o);
    return out;
}

TEST(Hierarchy, TagLookupsFollowEveryChangeAsAScanWould) {
    TestWorld world;
    SceneManager::Register(0, "Yard", [](Scene&) {
        CreateObject("Scrap")->tag = "Robot";
        // Not listed while the scene is still being built.
        EXPECT_FALSE(SceneObject::FindWithTag("Robot"));
    });
    auto a = world.Create("A");
    auto b = world.Create("B");
    auto group = world.Create("Group");
    auto child = world.Create("Child", group);
    auto robot = CreateTemplate("Robot");
    CreateTemplate("Gun", &robot->transform())->tag = "Robot";
    Ref<SceneObject> copy;
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"tagged later than created", [&] { b->tag = "Player", a->tag = "Player"; }},
        {"retagged", [&] { a->tag = "Robot"; }},
        {"a tag copied from another", [&] { child->tag = b->tag; }},
        {"a template is tagged", [&] { robot->tag = "Robot"; }},
        {"its parent turned off", [&] { group->SetActive(false); }},
        {"moved out from under it", [&] { child->transform().SetParent(nullptr); }},
        {"moved under it again", [&] { child->transform().SetParent(&group->transform()); }},
        {"its parent back on", [&] { group->SetActive(true); }},
        {"a copy of the template", [&] { copy = Instantiate(robot); }},
        {"asked to go", [&] { Destroy(b); }},
        {"gone at the end of the frame", [&] { world.Frame(); }},
        {"the copy goes with its child", [&] { Destroy(copy), world.Frame(); }},
        {"a scene loaded, one object kept",
         [&] {
             KeepAcrossLoads(child->transform().parent() ? group : child);
             world.engine().LoadSceneNow(0);
         }},
    };
    for (const Step& step : steps) {
        step.act();
        for (const char* tag : {"Player", "Robot", "Untagged", "Enemy"}) {
            SCOPED_TRACE(std::string(step.what) + ", tag " + tag);
            const auto scan = TaggedByScan(tag);
            EXPECT_EQ(SceneObject::FindAllWithTag(tag), scan);
            EXPECT_EQ(SceneObject::FindWithTag(tag), scan.empty() ? nullptr : scan.front());
        }
    }
    EXPECT_EQ(SceneObject::FindWithTag("Robot")->name, "Scrap");
    EXPECT_EQ(SceneObject::FindWithTag("Player"), child);  // kept with its group
}

TEST(Hierarchy, PathsFindInactiveObjectsButNeverDestroyedOnes) {
    TestWorld world;
    auto car = world.Create("Car(Clone)");
    car->tag = "Player";
    auto body = world.Create("Body", car);
    auto plate = world.Create("Plate", body);
    auto second = world.Create("Plate", body);  // later in sibling order
    body->SetActive(false);
    EXPECT_EQ(ScenePath::Find("Car(Clone)/Body/Plate"), plate);
    EXPECT_EQ(ScenePath::Find("#Player/Body/Plate"), plate);
    EXPECT_EQ(car->transform().Find("Body/Plate"), &plate->transform());
    EXPECT_EQ(ScenePath::Find(body->transform(), "Plate"), plate);

    Destroy(plate);
    EXPECT_EQ(ScenePath::Find("#Player/Body/Plate"), plate);  // until the end of the frame
    world.Frame();
    EXPECT_EQ(ScenePath::Find("#Player/Body/Plate"), second);
    Destroy(second);
    world.Frame();
    std::string missing;
    EXPECT_FALSE(ScenePath::Find("#Player/Body/Plate", &missing));
    EXPECT_EQ(missing, "no object \"Plate\" under #Player/Body");
    EXPECT_FALSE(car->transform().Find("Body/Plate"));

    car->SetActive(false);  // a tag names active objects only
    EXPECT_FALSE(ScenePath::Find("#Player/Body", &missing));
    EXPECT_EQ(missing, "no active object tagged \"Player\"");
    EXPECT_EQ(ScenePath::Find("Car(Clone)/Body"), body);
    EXPECT_FALSE(ScenePath::Find("#/Body", &missing));
    EXPECT_EQ(missing, "an empty name in the path \"#/Body\"");
}

}  // namespace
