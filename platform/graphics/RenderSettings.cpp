#include "platform/graphics/RenderSettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

namespace {
GraphicsService* Current() { return Engine::CurrentService<GraphicsService>(); }
}  // namespace

bool RenderSettings::invertCulling() {
    GraphicsService* g = Current();
    return g && g->invertCulling;
}

void RenderSettings::SetInvertCulling(bool invert) {
    if (GraphicsService* g = Current()) g->invertCulling = invert;
}

int RenderSettings::pixelLightCount() {
    GraphicsService* g = Current();
    return g ? g->pixelLightCount : 4;
}

void RenderSettings::SetPixelLightCount(int count) {
    if (GraphicsService* g = Current()) g->pixelLightCount = std::max(0, count);
}

}  // namespace engine
