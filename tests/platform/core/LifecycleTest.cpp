/*
 * Records the callbacks behaviours receive and compares their order with the expected frame.
 * Recorder components write to one global list, which a test clears when the setup calls are of no
 * interest. Creation and activation are reported at once, Start comes at the beginning of a frame,
 * and destruction waits for its end. Frame lengths are picked around the 0.02 s fixed step, so a
 * short frame leaves FixedUpdate out of the expected list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// Lives outside the fixture, so callbacks made while a world is being torn down still have
// somewhere to go.
std::vector<std::string> calls;

// Records every callback it gets as "<object>.<callback>".
class Recorder : public Behaviour {
public:
    void OnCreate() override { Note("OnCreate"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroyed() override { Note("OnDestroyed"); }
    // The object's name is read in OnDestroyed as well, so the object must still be usable when
    // that callback runs.
    void Note(const char* what) { calls.push_back(sceneObject().name + "." + what); }
};

// Spawns a recorder on a new object from Start or from its first Update.
class Spawner : public Behaviour {
public:
    bool fromUpdate = false;
    void Start() override {
        calls.push_back(sceneObject().name + ".Start");
        // AddComponent reports OnCreate and OnActivate before it returns, so those entries land in
        // the middle of the spawner's own callback.
        if (!fromUpdate) CreateObject(sceneObject().name + "-child")->AddComponent<Recorder>();
    }
    void Update() override {
        calls.push_back(sceneObject().name + ".Update");
        if (fromUpdate && !spawned_) {
            // Update runs in each frame, and this flag limits it to one child.
            spawned_ = true;
            CreateObject(sceneObject().name + "-child")->AddComponent<Recorder>();
        }
    }

private:
    bool spawned_ = false;
};

// Leaves debris behind when it goes, as wrecks do.
class Debris : public Behaviour {
public:
    void OnDestroyed() override {
        // Each destroyed object adds 64 more while others may still be waiting to be destroyed, so
        // the object list grows during its own removal.
        for (int i = 0; i < 64; ++i) CreateObject("Debris")->AddComponent<Recorder>();
    }
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::out_of_range("index 7 of 3"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after the new world is built and the previous test's world is gone, so nothing from
    // either teardown or setup remains in the list.
    void SetUp() override { calls.clear(); }
    TestWorld world{0.02};
};

TEST_F(LifecycleTest, CallbacksComeInFrameOrder) {
    world.Create("A")->AddComponent<Recorder>();
    world.Create("B")->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnCreate", "A.OnActivate", "B.OnCreate",
                                               "B.OnActivate"}));
    calls.clear();
    // One phase finishes for all objects before the next begins, and within a phase they go in
    // order of creation. A full 0.02 s gives exactly one fixed step.
    world.Frame(0.02);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                        "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringStartStartThatFrame) {
    world.Create("S")->AddComponent<Spawner>();
    calls.clear();
    world.Frame(0.01);  // no fixed step
    // Start keeps going until newly made objects have had theirs, so the child starts before
    // S.Update and takes part in the whole frame. S shows no LateUpdate because Spawner does not
    // record one.
    EXPECT_EQ(calls, (std::vector<std::string>{"S.Start", "S-child.OnCreate", "S-child.OnActivate",
                                               "S-child.Start", "S.Update", "S-child.Update",
                                               "S-child.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    world.Create("S")->AddComponent<Spawner>()->fromUpdate = true;
    world.Frame(0.005);
    // The child is created and activated during Update, too late for this frame: its Start, Update
    // and LateUpdate are missing until the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"S.Start", "S.Update", "S-child.OnCreate",
                                               "S-child.OnActivate"}));
    calls.clear();
    world.Frame(0.005);
    EXPECT_EQ(calls, (std::vector<std::string>{"S-child.Start", "S.Update", "S-child.Update",
                                               "S-child.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForTheirFirstActivation) {
    auto o = world.Create("Late");
    o->SetActive(false);
    // Added to an object that is off, the component gets no callback at all, not even OnCreate.
    o->AddComponent<Recorder>();
    world.Frame(0.02);
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Late.OnCreate", "Late.OnActivate"}));
    calls.clear();
    o->SetActive(false);
    o->SetActive(true);
    // OnCreate belongs to the first activation alone; later switches give the deactivate and
    // activate pair.
    EXPECT_EQ(calls, (std::vector<std::string>{"Late.OnDeactivate", "Late.OnActivate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCalls) {
    auto r = world.Create("D")->AddComponent<Recorder>();
    r->SetEnabled(false);
    calls.clear();
    world.Frame(0.02);
    EXPECT_TRUE(calls.empty());
    r->SetEnabled(true);
    world.Frame(0.01);
    // Start was held back while the component was disabled and comes in its first enabled frame.
    // The earlier 0.02 s frame used up its fixed step, so 0.01 s is not enough for another.
    EXPECT_EQ(calls, (std::vector<std::string>{"D.OnActivate", "D.Start", "D.Update",
                                               "D.LateUpdate"}));
}

TEST_F(LifecycleTest, AThrowingComponentDoesNotStopTheOthers) {
    world.Create("Bad")->AddComponent<Thrower>();
    world.Create("Good")->AddComponent<Recorder>();
    calls.clear();
    world.Frame(0.01);
    // Bad was created first and throws first, yet Good still gets its full frame; the exception
    // ends up in the log with object, type and callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"Good.Start", "Good.Update", "Good.LateUpdate"}));
    EXPECT_TRUE(world.log().Contains("Bad: (anonymous namespace)::Thrower.Update: index 7 of 3"))
        << ::testing::PrintToString(world.log().lines());
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    auto o = world.Create("Gone");
    auto r = o->AddComponent<Recorder>();
    auto child = world.Create("Child", o);
    world.Frame(0.005);
    calls.clear();
    Destroy(o);
    EXPECT_TRUE(o);  // still there until the frame ends
    world.Frame(0.005);
    // Destroy only marks the object, so it gets a last Update and LateUpdate before it is
    // deactivated and destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"Gone.Update", "Gone.LateUpdate", "Gone.OnDeactivate",
                                               "Gone.OnDestroyed"}));
    EXPECT_FALSE(o);
    EXPECT_FALSE(r);
    // The child was never passed to Destroy; it goes with its parent.
    EXPECT_FALSE(child);
    EXPECT_THROW(r->Start(), MissingReference);
}

TEST_F(LifecycleTest, DestroyAfterADelayInScaledTime) {
    auto o = world.Create("Later");
    Destroy(o, 0.5f);
    // 0.48 s of the 0.5 s pass here, the second at scale 0 adds nothing, and the final 0.04 s
    // brings the total to 0.52.
    world.Advance(0.48);
    EXPECT_TRUE(o);
    Time::timeScale = 0;
    world.Advance(1.0);
    EXPECT_TRUE(o);
    Time::timeScale = 1;
    world.Advance(0.04);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto o = world.Create("Keep");
    auto r = o->AddComponent<Recorder>();
    // A reference to the component removes that component alone, whereas one to the object would
    // take everything on it.
    Destroy(Ref<Component>(r));
    world.Frame(0.01);
    EXPECT_FALSE(r);
    EXPECT_TRUE(o);
    EXPECT_FALSE(o->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoFixedStep) {
    world.Create("F")->AddComponent<Recorder>();
    // Uses up Start and leaves 0.01 s towards a fixed step; with game time stopped, that remainder
    // must not grow into one.
    world.Frame(0.01);
    calls.clear();
    Time::timeScale = 0;
    world.Advance(1.0);
    for (auto& c : calls) EXPECT_NE(c, "F.FixedUpdate");
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedTime) {
    world.Create("F")->AddComponent<Recorder>();
    auto steps = [] { return std::count(calls.begin(), calls.end(), "F.FixedUpdate"); };
    world.Frame(0.01);
    // 0.01 + 0.005 = 0.015 s, still short of the 0.02 s step.
    world.Frame(0.005);
    EXPECT_EQ(steps(), 0);
    world.Frame(0.005);  // 0.02 accumulated
    EXPECT_EQ(steps(), 1);
    // 0.05 s holds two steps of 0.02; the 0.01 left over joins the next 0.01 to make the fourth.
    world.Frame(0.05);  // two more, 0.01 carried over
    EXPECT_EQ(steps(), 3);
    world.Frame(0.01);
    EXPECT_EQ(steps(), 4);
}

TEST(EngineTeardown, ObjectsMadeWhileTheWorldGoesGoToo) {
    calls.clear();
    {
        TestWorld world;
        // Nothing is destroyed by the test itself, so OnDestroyed first runs when the world leaves
        // its scope.
        for (int i = 0; i < 8; ++i) world.Create("Wreck")->AddComponent<Debris>();
        world.Frame();
    }  // ASan reports any use of a moved object list here
    // Each of the 8 wrecks made its 64 objects, 512 in all, and they were created properly even
    // though the world was already going.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Debris.OnCreate"), 8 * 64);
}

}  // namespace
