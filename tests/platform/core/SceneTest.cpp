/*
 * Builds small scenes inside a TestWorld and checks when callbacks run, when a requested load
 * takes effect and which objects survive it. Note components append to one shared list, which
 * gives the exact callback order across objects. LoadSceneNow switches at once, while
 * SceneManager::LoadScene waits for the next world.Frame(), so tests of the latter must run a
 * frame before looking at the result.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// Shared by every Note, so SetUp has to clear it or entries from the previous test would shift the
// indexes checked here.
std::vector<std::string> order;

class Note : public Behaviour {
public:
    Ref<SceneObject> other;
    bool otherActiveOnCreate = false;
    void OnCreate() override {
        order.push_back(sceneObject().name + ".OnCreate");
        // Panel's own Note has no other, which ends the chain after one step.
        if (other) {
            otherActiveOnCreate = other->activeSelf();
            other->SetActive(true);
        }
    }
    void OnActivate() override { order.push_back(sceneObject().name + ".OnActivate"); }
    void Start() override { order.push_back(sceneObject().name + ".Start"); }
};

struct SceneTest : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        order.clear();
        SceneManager::Register(0, "Garage", [](Scene&) {
            // Compared with the size at entry, not with zero, because a reload runs this builder
            // again after earlier callbacks have filled the list.
            const size_t before = order.size();
            auto first = CreateObject("First");
            auto panel = CreateObject("Panel");
            panel->SetActive(false);
            // Panel's Note is added before First's although First is the older object. That is why
            // Start reaches Panel first: it goes by component order, not object order.
            panel->AddComponent<Note>();
            first->AddComponent<Note>()->other = panel;
            // During the build nothing is called back.
            EXPECT_EQ(order.size(), before);
        });
        SceneManager::Register(1, "Level", [](Scene&) { CreateObject("Road"); });
    }
};

TEST_F(SceneTest, BuildThenCallbacksInCreationOrder) {
    world.engine().LoadSceneNow(0);
    // First's OnCreate activates Panel, which is called back inside that SetActive.
    EXPECT_EQ(order, (std::vector<std::string>{"First.OnCreate", "Panel.OnCreate",
                                               "Panel.OnActivate", "First.OnActivate"}));
    world.Frame();
    // Start follows the components' creation order.
    EXPECT_EQ(order[4], "Panel.Start");
    EXPECT_EQ(order[5], "First.Start");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsKeptObjects) {
    world.engine().LoadSceneNow(0);
    auto first = SceneObject::Find("First");
    auto panel = SceneObject::Find("Panel");
    KeepAcrossLoads(first);
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    world.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(SceneObject::Find("Road"));
    // Only Road counts as a root of the new scene; First survives the load but is not listed among
    // them.
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootObjects().size(), 1u);
}

TEST_F(SceneTest, ReloadingBuildsAFreshCopy) {
    world.engine().LoadSceneNow(0);
    auto before = SceneObject::Find("Panel");
    SceneManager::LoadScene(0);
    world.Frame();
    // A Ref to a destroyed object tests false, so the old Panel is gone even though a new one has
    // the same name.
    EXPECT_FALSE(before);
    EXPECT_TRUE(SceneObject::Find("Panel"));
}

TEST_F(SceneTest, UnknownBuildIndexIsLoggedAndIgnored) {
    SceneManager::LoadScene(7);
    world.Frame();
    EXPECT_TRUE(world.log().Contains("LoadScene: no scene has build index 7"));
    // No scene was loaded before the bad request, so the index keeps its initial -1.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

TEST_F(SceneTest, TemplatesMadeByABuildGoWithTheirScene) {
    SceneManager::Register(2, "WithTemplate", [](Scene&) { CreateTemplate("Bullet"); });
    // Made outside any scene build, so it belongs to no scene and must outlive the load below.
    auto global = CreateTemplate("Global");
    world.engine().LoadSceneNow(2);
    Ref<SceneObject> bullet;
    for (auto& o : world.engine().objects())
        if (o->name == "Bullet") bullet = *o;
    ASSERT_TRUE(bullet);
    world.engine().LoadSceneNow(1);
    EXPECT_FALSE(bullet);
    EXPECT_TRUE(global);
}

}  // namespace
