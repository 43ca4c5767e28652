#include "tests/platform/window/WindowTestSupport.h"

using namespace window_test;

TEST(SceneDrawing, TheBodysPaintFillsTheMiddleOfTheScreenAndRepaintingChangesOnlyIt) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    CarScene scene(w.world);
    const Frame red = w.Show();
    w.Keep("car-red");
    ASSERT_EQ(red.width, 1280);
    const Color middle = red.Mean(640, 360);
    EXPECT_TRUE(Reddish(middle)) << middle.r << " " << middle.g << " " << middle.b;

    scene.paint->SetColor({0.1f, 0.2f, 0.9f, 1});
    const Frame blue = w.Show();
    const Color repainted = blue.Mean(640, 360);
    EXPECT_TRUE(Bluish(repainted)) << repainted.r << " " << repainted.g << " " << repainted.b;
    // The sky in a top corner and the floor at the bottom are as they were.
    for (auto [x, y] : {std::pair{40.0f, 680.0f}, {640.0f, 30.0f}}) {
        const Color a = red.Mean(x, y), b = blue.Mean(x, y);
        EXPECT_NEAR(a.r, b.r, 0.02f) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 0.02f) << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 0.02f) << x << "," << y;
    }
}
