#pragma once
// Settings the renderer reads while it draws: whether the winding of front faces is
// inverted (mirrored views), and how many lights light each pixel.

namespace engine {

class RenderSettings {
public:
    static bool invertCulling();
    static void SetInvertCulling(bool invert);
    static int pixelLightCount();
    static void SetPixelLightCount(int count);  // below 0 is 0
};

}  // namespace engine
