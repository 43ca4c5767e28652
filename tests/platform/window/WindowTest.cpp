#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Window, IsNeverLargerThanTheDisplay) {
    struct Case {
        int width, height;
        bool clampedWidth, clampedHeight;
    };
    const Case cases[] = {
        {4000, 3000, true, true},
        {640, 3000, false, true},
        {640, 360, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::WindowOptions options;
        options.width = c.width;
        options.height = c.height;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        auto window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        SDL_Rect usable;
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        ASSERT_LT(640, usable.w);  // the display is larger than the small window
        ASSERT_LT(360, usable.h);
        EXPECT_EQ(window->windowWidth(), c.clampedWidth ? usable.w : c.width);
        EXPECT_EQ(window->windowHeight(), c.clampedHeight ? usable.h : c.height);
    }
}

}  // namespace
