#pragma once
// A line through a list of points (laser beams): in world space, or in the object's
// space when useWorldSpace is off; width and colour run from start to end.
#include <vector>

#include "platform/graphics/Renderer.h"
#include "platform/math/Color.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; below 0 is 0.
    void SetPositionCount(int count);
    // Throw std::out_of_range unless 0 <= index < positionCount().
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    Bounds bounds() const override;
    bool hasLooseBounds() const override { return true; }

private:
    std::vector<Vector3> positions_{{0, 0, 0}, {0, 0, 1}};
};

}  // namespace engine
