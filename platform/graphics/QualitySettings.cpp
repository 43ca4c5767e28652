#include "platform/graphics/QualitySettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

int QualitySettings::GetQualityLevel() {
    GraphicsService* g = Engine::CurrentService<GraphicsService>();
    return g ? g->qualityLevel : kDefaultLevel;
}

void QualitySettings::SetQualityLevel(int level) {
    if (GraphicsService* g = Engine::CurrentService<GraphicsService>())
        g->qualityLevel = std::clamp(level, 0, kLevelCount - 1);
}

}  // namespace engine
