#pragma once
// A trail left behind a moving object (tracer bullets): while emitting, it takes a point
// each frame once the object has moved minVertexDistance from the last one, and each
// point fades out `time` seconds (of game time) after it was taken. A copy starts bare.
#include <vector>

#include "platform/core/Fresh.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Color.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        float time;  // game time it was taken
    };

    float time = 5;  // seconds a point lasts
    bool emitting = true;
    float minVertexDistance = 0.1f;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};

    TrailRenderer() = default;

    const std::vector<Point>& points() const { return *points_; }
    int positionCount() const { return static_cast<int>(points_->size()); }
    // Drops every point: the trail starts again from where the object is.
    void Clear() { points_->clear(); }

    Bounds bounds() const override;
    bool hasLooseBounds() const override { return true; }
    void OnActivate() override;

    // Called by the engine at the start of each frame with the game time.
    void Sample(float now);

private:
    Fresh<std::vector<Point>> points_;  // a copy starts without a trail
};

}  // namespace engine
