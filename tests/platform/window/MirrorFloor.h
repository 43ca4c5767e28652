#pragma once
// A floor that mirrors the scene, for the reflection test: before a camera draws it, a
// hidden camera renders the view mirrored in the floor's plane (its near plane moved onto
// the floor by the viewing camera's oblique projection) into a texture that the floor's
// material takes as "_ReflectionTex".
#include "platform/core/Behaviour.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Renderer.h"

namespace window_test {

class MirrorFloor : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mirror;  // disabled: it renders only when asked
    std::shared_ptr<engine::RenderTexture> texture =
        std::make_shared<engine::RenderTexture>(512, 512, 16, "Mirror");

    void OnWillRender(engine::Camera& viewer) override {
        using namespace engine;
        if (inside_ || &viewer == mirror.get()) return;
        inside_ = true;
        const Vector3 p = transform().position(), n = Normalized(transform().up());
        const Vector4 plane{n, -glm::dot(n, p) - 0.02f};
        Matrix4x4 r(1);  // reflection in the plane (glm indexes [column][row])
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                r[col][row] = (row == col ? 1.0f : 0.0f) - 2 * plane[row] * plane[col];
        Camera& m = *mirror;
        m.fieldOfView = viewer.fieldOfView;
        m.nearClipPlane = viewer.nearClipPlane;
        m.farClipPlane = viewer.farClipPlane;
        m.SetAspect(viewer.aspect());
        m.SetWorldToCameraMatrix(viewer.worldToCameraMatrix() * r);
        const Matrix4x4 view = m.worldToCameraMatrix();
        const Vector3 at = Vector3{view * Vector4{p + n * 0.02f, 1}};
        const Vector3 normal = Normalized(Vector3{view * Vector4{n, 0}});
        m.SetProjectionMatrix(viewer.CalculateObliqueMatrix({normal, -glm::dot(at, normal)}));
        m.targetTexture = texture;
        RenderSettings::SetInvertCulling(true);
        m.Render();
        RenderSettings::SetInvertCulling(false);
        for (auto& material : GetComponent<Renderer>()->sharedMaterials)
            material->SetTexture("_ReflectionTex", texture);
        inside_ = false;
    }

private:
    static inline bool inside_ = false;
};

}  // namespace window_test
