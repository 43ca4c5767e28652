#include "platform/graphics/Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

namespace {
GraphicsService* Current() { return Engine::CurrentService<GraphicsService>(); }
}  // namespace

int Screen::width() {
    GraphicsService* g = Current();
    return g ? g->screenWidth : 1280;
}

int Screen::height() {
    GraphicsService* g = Current();
    return g ? g->screenHeight : 720;
}

void Screen::SetResolution(int width, int height) {
    if (GraphicsService* g = Current()) {
        g->screenWidth = std::max(1, width);
        g->screenHeight = std::max(1, height);
    }
}

}  // namespace engine
