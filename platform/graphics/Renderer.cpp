#include "platform/graphics/Renderer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/MeshFilter.h"

namespace engine {

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3{0, 0, 0});
}

void Renderer::OnActivate() {
    Engine::current().Service<GraphicsService>().renderers().Add(*this);
}

void Renderer::OnDeactivate() {
    Engine::current().Service<GraphicsService>().renderers().Remove(*this);
}

Bounds MeshRenderer::bounds() const {
    auto filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::bounds();
    // The world box around the mesh's box: its centre carried over, its half sizes through
    // the absolute values of the matrix (the box around all eight corners).
    const Bounds local = filter->sharedMesh->bounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    Bounds out;
    out.center = MultiplyPoint(m, local.center);
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::abs(m[0][row]) * local.extents.x +
                           std::abs(m[1][row]) * local.extents.y +
                           std::abs(m[2][row]) * local.extents.z;
    return out;
}

std::shared_ptr<const Mesh> MeshRenderer::boundsMesh() const {
    auto filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.value() : nullptr;
}

}  // namespace engine
