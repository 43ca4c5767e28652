#pragma once
// The graphics quality level, 0 (the fastest) to 5 (the finest), and what each level
// draws: the size of the sun's shadow map (0: no shadows), the anti-aliasing samples
// per pixel (0: none), the largest render-texture side a reflection gets, and how many
// of the lights near a surface light it per pixel (the next ones light it at its
// vertices). Setting a level sets the render settings' per-pixel light count. The level
// belongs to the running engine.
#include <array>
#include <string_view>

namespace engine {

class QualitySettings {
public:
    struct Level {
        std::string_view name;
        int shadowResolution;  // texels square, 0 without shadows
        int antiAliasing;      // samples per pixel, 0 without
        int reflectionSize;    // texels, the most a reflection texture gets
        int pixelLights;       // lights per pixel of a surface
    };
    static constexpr int kLevelCount = 6;
    // Medium: the level a software rasteriser draws the garage and a level at full speed.
    static constexpr int kDefaultLevel = 2;
    static constexpr std::array<Level, kLevelCount> kLevels{{
        {"Very Low", 0, 0, 128, 0},
        {"Low", 0, 0, 256, 0},
        {"Medium", 0, 0, 512, 1},
        {"High", 1024, 0, 512, 2},
        {"Very High", 2048, 2, 1024, 4},
        {"Ultra", 4096, 4, 1024, 8},
    }};

    static int GetQualityLevel();
    // Outside 0..5 is clamped into it.
    static void SetQualityLevel(int level);
    static const Level& current() { return kLevels[GetQualityLevel()]; }
};

}  // namespace engine
