/*
 * Enters a light in its engine's list on activation and takes it out on deactivation; allLights
 * copies that list into Refs, so later changes leave the caller's vector alone.
 */
#include "platform/graphics/Light.h"

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

std::vector<Ref<Light>> Light::allLights() {
    std::vector<Ref<Light>> out;
    for (Light* l : Engine::current().Service<GraphicsService>().lights().All())
        out.emplace_back(l);
    return out;
}

void Light::OnActivate() {
    Engine::current().Service<GraphicsService>().lights().Add(*this, *serial_);
}

void Light::OnDeactivate() {
    Engine::current().Service<GraphicsService>().lights().Remove(*this);
}

}  // namespace engine
