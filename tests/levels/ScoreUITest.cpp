#include "levels/ScoreUI.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Probe.h"
#include "platform/testing/TestWorld.h"
#include "profile/StaticVar.h"

namespace {

using engine::Ref;
using engine::SceneObject;

TEST(ScoreUIRule, TheScoreIsTheRoundedXInUnitsOfFive) {
    struct Case {
        float x;
        int score;
    };
    const Case cases[] = {
        {0, 0},      {2.5f, 0},  {4.5f, 0},  // halves go to the even neighbour
        {5.5f, 1},   {14.5f, 2}, {15.5f, 3}, {512.4f, 102},
        {1000, 200}, {-7, -1},   {-4.5f, 0}, {-9.6f, -2},  // towards zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreUI::ScoreAt(c.x), c.score) << c.x;
}

// A bus run: the score label, the finish (when the level has one) and the car with its
// run score, at the start of the road.
struct ScoreUITest : ::testing::Test {
    engine::TestWorld world;
    Ref<engine::Text> label = world.Create("Score")->AddComponent<engine::Text>();
    Ref<SceneObject> car;

    void Run(int mode, float finishX = 0) {
        StaticVar::mode = mode;
        StaticVar::ScoreText = label;
        label->text = "-";
        if (mode != 0) {
            auto finish = world.Create("Finish");
            finish->tag = "Finish";
            finish->transform().SetPosition({finishX, 0, 40});
        }
        car = world.Create("Bus");
        car->AddComponent<ScoreUI>();
        world.Frame();
    }
    // The car at x, one frame later: the label and the current score.
    void DriveTo(float x) {
        car->transform().SetPosition({x, 0.5f, 3});
        world.Frame();
    }
    double Probe(std::string_view field) const {
        return std::get<double>(*engine::ReadProbe(*car, field));
    }
};

struct Mark {
    float x;
    const char* label;
    int s;
};

TEST_F(ScoreUITest, ANumberedLevelShowsTheProgressToTheFinish) {
    Run(1, 1000);
    EXPECT_EQ(label->text, "0/200");
    EXPECT_EQ(Probe("ScoreUI.allWayNum"), 200);
    const Mark marks[] = {
        {512.4f, "102/200", 102},
        {300, "102/200", 60},  // driving back lowers nothing but the
                               // score
        {999, "199/200", 199},
        {1000, "200/200", 200},
        {1200, "200/200", 240},
        {-7, "200/200", -1},
    };
    for (const Mark& m : marks) {
        DriveTo(m.x);
        EXPECT_EQ(label->text, m.label) << m.x;
        EXPECT_EQ(ScoreUI::s, m.s) << m.x;
        EXPECT_EQ(Probe("ScoreUI.s"), m.s) << m.x;
    }
    EXPECT_EQ(Probe("ScoreUI.i"), 240);  // the best of the run goes on; the label stops
}

TEST_F(ScoreUITest, ALevelPastTheFirstShowsNoProgressUntilTheCarMoves) {
    Run(2, 1000);
    EXPECT_EQ(label->text, "-");
    DriveTo(512.4f);
    EXPECT_EQ(label->text, "102/200");
}

TEST_F(ScoreUITest, TheRecordRunShowsTheBestScoreOfTheRun) {
    Run(0);
    EXPECT_EQ(label->text, "-");  // nothing until the car scores
    const Mark marks[] = {
        {2.5f, "-", 0},  {-7, "-", -1},   {250, "50", 50},
        {100, "50", 20}, {-30, "50", -6}, {256, "51", 51},
    };
    for (const Mark& m : marks) {
        DriveTo(m.x);
        EXPECT_EQ(label->text, m.label) << m.x;
        EXPECT_EQ(ScoreUI::s, m.s) << m.x;
    }
}

}  // namespace
