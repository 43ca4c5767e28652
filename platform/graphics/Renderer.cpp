#include "platform/graphics/Renderer.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshFilter.h"

namespace engine {

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3{0, 0, 0}); }

Bounds MeshRenderer::bounds() const {
    auto filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::bounds();
    const Bounds local = filter->sharedMesh->bounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds out(MultiplyPoint(m, lo), Vector3{0, 0, 0});
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(MultiplyPoint(m, Vector3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y,
                                                  i & 4 ? hi.z : lo.z}));
    return out;
}

}  // namespace engine
