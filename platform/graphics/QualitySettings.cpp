/*
 * Keeps the quality level in the running engine's graphics service and copies the level's light
 * count beside it.
 */
#include "platform/graphics/QualitySettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

namespace {
// Fails clearly (std::logic_error) when no engine runs.
GraphicsService& Current() {
    return Engine::Running<GraphicsService>("QualitySettings");
}
}  // namespace

int QualitySettings::GetQualityLevel() {
    return Current().qualityLevel;
}

void QualitySettings::SetQualityLevel(int level) {
    GraphicsService& g = Current();
    // Clamped first because the level indexes kLevels below: 9 becomes 5, which gives 8 lights.
    g.qualityLevel = std::clamp(level, 0, kLevelCount - 1);
    g.pixelLightCount = kLevels[size_t(g.qualityLevel)].pixelLights;
}

}  // namespace engine
