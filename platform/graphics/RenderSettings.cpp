/*
 * Passes each setting straight to the running engine's graphics service and holds nothing itself.
 * QualitySettings::SetQualityLevel writes the same pixelLightCount, so whichever of the two
 * setters ran last decides the value.
 */
#include "platform/graphics/RenderSettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

namespace {
// Fails clearly (std::logic_error) when no engine runs.
GraphicsService& Current() { return Engine::Running<GraphicsService>("RenderSettings"); }
}  // namespace

bool RenderSettings::invertCulling() { return Current().invertCulling; }
void RenderSettings::SetInvertCulling(bool invert) { Current().invertCulling = invert; }
int RenderSettings::pixelLightCount() { return Current().pixelLightCount; }
void RenderSettings::SetPixelLightCount(int count) { Current().pixelLightCount = std::max(0, count); }

}  // namespace engine
