#include "levels/DriftCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Probe.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "profile/BAS_StaticVar.h"
#include "profile/PlayerDataCodec.h"
#include "tests/profile/ProfileTestWorld.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::Text;
using engine::Vector3;

constexpr float kKmh = 1 / 3.6f;  // metres per second in one km/h

// A drift level: the profile, the drift labels as a level set-up publishes them, and the
// player's car with its drift scoring, heading along +z. The car's body keeps whatever
// velocity it is given (no gravity, no drag, nothing to hit).
struct DriftCheckTest : ::testing::Test, ProfileTestWorld {
    Ref<SaveManager> profile = CreateProfile();
    Ref<Text> points = Label("Points"), multiplier = Label("X"), total = Label("Total"),
              money = Label("Money");
    Ref<engine::SceneObject> message = world.Create("Message");
    Ref<engine::SceneObject> car;
    Ref<engine::Rigidbody> body;
    Ref<engine::VehicleController> controller;
    Ref<DriftCheck> drift;
    static constexpr Color kUntouched{0.5f, 0.5f, 0.5f, 1};

    DriftCheckTest() {
        BAS_StaticVar::DriftPoints = points;
        BAS_StaticVar::DriftTextX = multiplier;
        BAS_StaticVar::DriftPointsTotal = total;
        BAS_StaticVar::DriftMoney = money;
        BAS_StaticVar::DriftText = message;
        for (int k = 0; k < 10; ++k)
            BAS_StaticVar::colorDrift.push_back({0.1f * float(k), 0, 1, 1});
        message->SetActive(false);
        points->color = kUntouched;
        profile->money = 1000;

        NewCar();
    }

    // The player's car as a level builds it (its drift scoring starts a new level total).
    void NewCar() {
        if (car) {
            car->SetActive(false);
            engine::Destroy(car);
        }
        car = world.Create("Car");
        body = car->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        controller = car->AddComponent<engine::VehicleController>();
        drift = car->AddComponent<DriftCheck>();
        drift->rg = body;
        drift->car = controller;
    }

    // The profile as the save file holds it.
    PlayerData_Storage Saved() const {
        return PlayerDataCodec::Decode(FileBytes(saveFile())).record.value_or(PlayerData_Storage{});
    }

    Ref<Text> Label(std::string name) {
        return world.Create(std::move(name))->AddComponent<Text>();
    }

    // `steps` physics steps at this velocity.
    void Steps(int steps, Vector3 velocity) {
        for (int k = 0; k < steps; ++k) {
            body->SetVelocity(velocity);
            world.Frame(engine::Time::fixedDeltaTime);
        }
    }
    // Sliding sideways at 40 km/h, and driving straight on at the same speed.
    void Drift(int steps) { Steps(steps, {40 * kKmh, 0, 0}); }
    void Straight(int steps) { Steps(steps, {0, 0, 40 * kKmh}); }
    // A whole drift: `steps` drifting, then the straight steps that end it.
    void WholeDrift(int steps) {
        Drift(steps);
        Straight(drift->noDriftTime);
    }
    // The running drift's points, as scripts read them.
    double Probe(std::string_view field) const {
        return std::get<double>(*engine::ReadProbe(*car, field));
    }
};

TEST(DriftCheckRule, DriftingIsAHeadingWellOffTheTravelAboveThirtyPerHour) {
    struct Case {
        float d, s;
        bool drifting;
    };
    const Case cases[] = {
        {0, 25, false},     {0, 31, true},       {0, 30, false},  // above 30, not at it
        {0.97f, 31, false}, {0.9699f, 31, true}, {-0.97f, 31, false},   {-0.9699f, 31, true},
        {-1, 31, false},    {1, 200, false},     {0.5f, 30.001f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriftCheck::Drifting(c.d, c.s), c.drifting) << c.d << " at " << c.s;
}

TEST_F(DriftCheckTest, OnlyASlideFastEnoughAndFarEnoughOffTheHeadingScores) {
    struct Case {
        const char* name;
        Vector3 velocity;
        engine::VehicleController::SpeedUnit unit;
        int points;  // after 10 steps
    };
    using Unit = engine::VehicleController::SpeedUnit;
    const float angle = 20 * 0.017453292f;  // off the heading
    const Case cases[] = {
        {"sideways at 25 km/h", {25 * kKmh, 0, 0}, Unit::Metric, 0},
        {"sideways at 31 km/h", {31 * kKmh, 0, 0}, Unit::Metric, 10},
        {"20 degrees off at 31 km/h",
         {31 * kKmh * std::sin(angle), 0, 31 * kKmh * std::cos(angle)},
         Unit::Metric,
         10},
        {"straight on at 80 km/h", {0, 0, 80 * kKmh}, Unit::Metric, 0},
        {"straight backwards at 31 km/h", {0, 0, -31 * kKmh}, Unit::Metric, 0},
        {"standing", {0, 0, 0}, Unit::Metric, 0},
        // 45 km/h is 28 mph: the threshold is taken in the car's own unit.
        {"sideways at 28 mph", {45 * kKmh, 0, 0}, Unit::Imperial, 0},
        {"sideways at 31 mph", {50 * kKmh, 0, 0}, Unit::Imperial, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->speedUnit = c.unit;
        Steps(10, c.velocity);
        EXPECT_EQ(Probe("DriftCheck.points"), c.points);
        EXPECT_EQ(message->activeSelf(), c.points > 0);
        Straight(drift->noDriftTime);
    }
}

TEST_F(DriftCheckTest, ALongDriftStepsUpItsMultiplierAsItsPointsDouble) {
    struct Mark {
        int steps;  // drifting steps so far
        const char* points;
        const char* multiplier;
    };
    // One point a step to 500, then two to 1000, then three.
    const Mark marks[] = {{1, "+1", ""},       {500, "+500", ""},    {501, "+502", "x2"},
                          {600, "+700", "x2"}, {750, "+1000", "x2"}, {751, "+1003", "x3"}};
    int done = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.steps);
        Drift(m.steps - done);
        done = m.steps;
        EXPECT_EQ(points->text, m.points);
        EXPECT_EQ(multiplier->text, m.multiplier);
        EXPECT_TRUE(message->activeSelf());
    }
}

TEST_F(DriftCheckTest, ADriftOf600StepsBanks700PointsWhenItEnds) {
    Drift(600);
    Straight(drift->noDriftTime - 1);
    EXPECT_EQ(DriftCheck::totalPoints, 0);  // not over yet
    EXPECT_TRUE(message->activeSelf());
    Straight(1);
    EXPECT_EQ(DriftCheck::totalPoints, 700);
    EXPECT_EQ(total->text, "700");
    EXPECT_EQ(money->text, "525");
    EXPECT_EQ(profile->money, 1525);
    EXPECT_EQ(engine::Prefs::GetInt("record"), 700);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(multiplier->text, "");
    EXPECT_EQ(points->color, Color::white());
    // The counter keeps the drift's points until the next drift.
    EXPECT_EQ(points->text, "+700");
    // Further straight steps end nothing again.
    Straight(200);
    EXPECT_EQ(DriftCheck::totalPoints, 700);
    EXPECT_EQ(profile->money, 1525);

    // The next drift starts from nothing, at one point a step.
    Drift(501);
    EXPECT_EQ(points->text, "+502");
    EXPECT_EQ(multiplier->text, "x2");
}

TEST_F(DriftCheckTest, TheCounterChangesColourOnceAsItPassesEachThousand) {
    std::vector<std::string> changedAt;  // the counter's points when its colour changed
    for (int step = 0; step < 1200; ++step) {
        Drift(1);
        if (points->color == kUntouched) continue;
        changedAt.push_back(points->text);
        EXPECT_NE(std::find(BAS_StaticVar::colorDrift.begin(), BAS_StaticVar::colorDrift.end(),
                            points->color),
                  BAS_StaticVar::colorDrift.end());
        points->color = kUntouched;
    }
    EXPECT_EQ(changedAt, (std::vector<std::string>{"+1003", "+2002"}));
    // The drift's end puts white back and starts the colour steps over.
    Straight(drift->noDriftTime);
    EXPECT_EQ(points->color, Color::white());
    points->color = kUntouched;
    Drift(751);
    EXPECT_NE(points->color, kUntouched);
}

TEST_F(DriftCheckTest, APauseShorterThanTheEndKeepsTheDriftAndItsMultiplier) {
    struct Case {
        int pause;
        const char* after;  // the counter after one more drifting step
        const char* multiplier;
        int banked;
    };
    const Case cases[] = {{39, "+702", "x2", 0}, {40, "+1", "", 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        const int before = DriftCheck::totalPoints;
        Drift(600);
        Straight(c.pause);
        Drift(1);
        EXPECT_EQ(points->text, c.after);
        EXPECT_EQ(multiplier->text, c.multiplier);
        EXPECT_EQ(DriftCheck::totalPoints - before, c.banked);
        Straight(drift->noDriftTime);
    }
}

TEST_F(DriftCheckTest, ThePlayerIsPaidWhatTheLevelsMoneyLabelGrowsBy) {
    struct Case {
        const char* name;
        std::vector<int> drifts;         // steps of each drift (up to 500: its points)
        std::vector<const char*> label;  // the level's money after each
    };
    const Case cases[] = {
        {"two drifts of 100", {100, 100}, {"75", "150"}},
        {"four drifts of 1", {1, 1, 1, 1}, {"1", "2", "3", "3"}},
        {"drifts of 3 and 5", {3, 5}, {"3", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCar();
        const int start = profile->money;
        for (size_t k = 0; k < c.drifts.size(); ++k) {
            WholeDrift(c.drifts[k]);
            const int shown = std::stoi(c.label[k]);
            EXPECT_EQ(money->text, c.label[k]) << k;
            EXPECT_EQ(Probe("DriftCheck.money"), shown) << k;
            EXPECT_EQ(profile->money - start, shown) << k;
            EXPECT_EQ(Saved().money, profile->money) << k;
        }
    }
}

TEST_F(DriftCheckTest, TheLevelsFirstStraightStepsBankNothingButSave) {
    std::filesystem::remove(saveFile());
    Straight(drift->noDriftTime);
    EXPECT_EQ(profile->money, 1000);
    EXPECT_EQ(total->text, "0");
    EXPECT_EQ(money->text, "0");
    EXPECT_EQ(Saved().money, 1000);
}

TEST_F(DriftCheckTest, TheRecordIsTheBestSingleDriftAndOnlyABetterOneReplacesIt) {
    struct Case {
        int stored;  // -1: none yet
        int steps;
        const char* drift;  // the drift's points
        int record;
    };
    // One point a step to 500, two to 1000, then three.
    const Case cases[] = {
        {1000, 828, "+1234", 1234},
        {1234, 650, "+800", 1234},
        {-1, 5, "+5", 5},
        {700, 600, "+700", 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        if (c.stored < 0)
            engine::Prefs::DeleteKey(DriftCheck::kRecordKey);
        else
            engine::Prefs::SetInt(DriftCheck::kRecordKey, c.stored);
        Drift(c.steps);
        EXPECT_EQ(points->text, c.drift);
        Straight(drift->noDriftTime);
        EXPECT_EQ(engine::Prefs::GetInt("record", -1), c.record);
        engine::Prefs::Reload();  // it is in the file too
        EXPECT_EQ(engine::Prefs::GetInt("record", -1), c.record);
    }
}

}  // namespace
