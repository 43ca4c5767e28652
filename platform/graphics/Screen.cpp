/*
 * Reads and writes the window size held by the running engine's GraphicsService; it keeps no state
 * of its own, so every call looks the service up again and needs an engine.
 */
#include "platform/graphics/Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

namespace {
// Fails clearly (std::logic_error) when no engine runs.
GraphicsService& Current() { return Engine::Running<GraphicsService>("Screen"); }
}  // namespace

int Screen::width() { return Current().screenWidth; }
int Screen::height() { return Current().screenHeight; }

void Screen::SetResolution(int width, int height) {
    GraphicsService& g = Current();
    g.screenWidth = std::max(1, width);
    g.screenHeight = std::max(1, height);
}

}  // namespace engine
