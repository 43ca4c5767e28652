/*
 * Records where an object has been as timed points: activation registers the trail with the
 * GraphicsService, and sampling then drops old points and adds new ones.
 */
#include "platform/graphics/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"

namespace engine {

void TrailRenderer::OnActivate() {
    Renderer::OnActivate();
    Engine::current().Service<GraphicsService>().Track(*this);
}

void TrailRenderer::Sample(float now) {
    // Expiry comes before the emitting test, so a trail that stopped emitting still fades away.
    std::erase_if(*points_, [&](const Point& p) { return now - p.time >= time; });
    if (!emitting || !isActiveAndEnabled()) return;
    const Vector3 here = transform().position();
    if (points_->empty() || glm::length(here - points_->back().position) >= minVertexDistance)
        points_->push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds out(transform().position(), Vector3{0, 0, 0});
    for (auto& p : *points_)
        out.Encapsulate(p.position);
    return out;
}

}  // namespace engine
