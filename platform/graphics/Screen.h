#pragma once
// The size of the screen (the window) in pixels; the window sets it.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 become 1.
    static void SetResolution(int width, int height);
};

}  // namespace engine
