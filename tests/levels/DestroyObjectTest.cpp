#include "levels/DestroyObject.h"

#include <gtest/gtest.h>

#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

using DestroyObjectTest = LevelTestWorld;

TEST_F(DestroyObjectTest, TheObjectGoesItsTimeAfterItAppears) {
    for (int seconds : {5, 2, 0}) {
        SCOPED_TRACE(seconds);
        Open(2);
        world.Advance(3);  // the scene has been running a while
        auto debris = world.Create("Debris");
        auto child = world.Create("Piece", debris);
        auto d = debris->AddComponent<DestroyObject>();
        if (seconds != 5) d->DestroyTime = seconds;
        world.Frame();
        world.Advance(seconds - 0.05);
        EXPECT_EQ(bool(debris), seconds > 0);
        world.Advance(0.1);
        EXPECT_FALSE(debris);
        EXPECT_FALSE(child);
    }
}

}  // namespace
