/*
 * Stores the points of a line, with one shared index check for reading and writing single points,
 * and derives the bounds from the points on each call.
 */
#include "platform/graphics/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"

namespace engine {

namespace {
void Check(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw std::out_of_range("line point " + std::to_string(index) + " of " +
                                std::to_string(count));
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // Resizing keeps the points that remain: going from 2 to 3 adds one at the origin, going back
    // drops it.
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3{0, 0, 0});
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    Check(index, positions_.size());
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    Check(index, positions_.size());
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    auto world = [&](const Vector3& p) {
        return useWorldSpace ? p : transform().TransformPoint(p);
    };
    // Starts at the first point with no size, so the origin is not drawn into the box by default.
    Bounds out(world(positions_.front()), Vector3{0, 0, 0});
    for (auto& p : positions_)
        out.Encapsulate(world(p));
    return out;
}

}  // namespace engine
