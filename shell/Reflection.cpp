#include "shell/Reflection.h"

#include <cmath>
#include <string>

#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Skybox.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Ref;
using engine::Vector3;
using engine::Vector4;

bool Reflection::s_InsideRendering;

namespace {

int nextId;  // the number the next reflection takes for its texture and cameras
const engine::SharedState shared([] {
    Reflection::s_InsideRendering = false;
    nextId = 0;
});

// The side of the texture of each quality.
constexpr int kTextureSizes[] = {256, 512, 1024};

// Puts back what a reflection's render changes, however that render ends.
struct RenderScope {
    bool lightsOff;
    int pixelLights = engine::RenderSettings::pixelLightCount();
    explicit RenderScope(bool disablePixelLights) : lightsOff(disablePixelLights) {
        Reflection::s_InsideRendering = true;
        if (lightsOff) engine::RenderSettings::SetPixelLightCount(0);
    }
    ~RenderScope() {
        engine::RenderSettings::SetInvertCulling(false);
        if (lightsOff) engine::RenderSettings::SetPixelLightCount(pixelLights);
        Reflection::s_InsideRendering = false;
    }
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;
};

}  // namespace

void Reflection::OnWillRender(Camera&) {
    if (!isActiveAndEnabled() || s_InsideRendering) return;
    const Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>();
    if (!renderer || !renderer->enabled() || !renderer->sharedMaterial()) return;
    const Ref<Camera> cam = Camera::current();
    if (!cam) return;
    RenderScope scope(m_DisablePixelLights);

    Camera& reflectionCamera = CreateMirrorObjects(*cam);

    // The mirror plane: through the surface, facing its up, raised by the clip offset.
    const Vector3 pos = transform().position();
    const Vector3 normal = engine::Normalized(transform().up());
    const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
    const Vector4 reflectionPlane{normal, d};

    UpdateCameraModes(*cam, reflectionCamera);

    const Matrix4x4 reflection = CalculateReflectionMatrix(reflectionPlane);
    const Vector3 oldpos = cam->transform().position();
    const Vector3 newpos = engine::MultiplyPoint(reflection, oldpos);
    reflectionCamera.SetWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

    const Vector4 clipPlane = CameraSpacePlane(reflectionCamera, pos, normal, 1.0f);
    reflectionCamera.SetProjectionMatrix(cam->CalculateObliqueMatrix(clipPlane));

    reflectionCamera.cullingMask = m_ReflectLayers & ~(1u << kWaterLayer);
    reflectionCamera.targetTexture = *m_ReflectionTexture;

    // The mirror camera stands where the mirrored view is seen from, looking along the
    // mirrored view direction with the mirrored up (a mirror image turns left and right
    // round, which no rotation can: the view matrix carries that).
    const Vector3 forward = engine::MultiplyVector(reflection, cam->transform().forward());
    const Vector3 up = engine::MultiplyVector(reflection, cam->transform().up());
    reflectionCamera.transform().SetPosition(newpos);
    reflectionCamera.transform().SetRotation(engine::LookRotation(forward, up));
    engine::RenderSettings::SetInvertCulling(true);  // mirrored faces wind the other way
    reflectionCamera.Render();
    engine::RenderSettings::SetInvertCulling(false);

    for (const auto& material : renderer->sharedMaterials)
        if (material && material->HasProperty("_ReflectionTex"))
            material->SetTexture("_ReflectionTex", *m_ReflectionTexture);
}

void Reflection::OnDeactivate() {
    Unhand();
    for (MirrorCamera& m : *m_ReflectionCameras)
        if (m.mirror) engine::Destroy(Ref<engine::SceneObject>(m.mirror->sceneObject()));
    m_ReflectionCameras->clear();
    *m_ReflectionTexture = nullptr;
    *m_OldReflectionTextureSize = 0;
}

Ref<Camera> Reflection::MirrorOf(const Camera& viewer) const {
    for (const MirrorCamera& m : *m_ReflectionCameras)
        if (m.viewer.get() == &viewer) return m.mirror;
    return nullptr;
}

void Reflection::Unhand() {
    const auto& texture = *m_ReflectionTexture;
    if (!texture) return;
    if (const Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>())
        for (const auto& material : renderer->sharedMaterials)
            if (material && material->GetTexture("_ReflectionTex") == texture)
                material->SetTexture("_ReflectionTex", nullptr);  // still declared
}

Camera& Reflection::CreateMirrorObjects(Camera& viewer) {
    if (*id_ == 0) *id_ = ++nextId;
    const int quality = int(reflectionQuality);
    if (quality >= 0 && quality <= 2) m_TextureSize = kTextureSizes[quality];

    auto& texture = *m_ReflectionTexture;
    if (!texture || *m_OldReflectionTextureSize != m_TextureSize) {
        Unhand();
        texture = std::make_shared<engine::RenderTexture>(
            m_TextureSize, m_TextureSize, 16, "__MirrorReflection" + std::to_string(*id_));
        texture->isPowerOfTwo = true;
        *m_OldReflectionTextureSize = m_TextureSize;
    }

    // A viewing camera that is gone takes its mirror camera with it.
    std::erase_if(*m_ReflectionCameras, [](const MirrorCamera& m) {
        if (m.viewer && m.mirror) return false;
        if (m.mirror) engine::Destroy(Ref<engine::SceneObject>(m.mirror->sceneObject()));
        return true;
    });
    if (const Ref<Camera> known = MirrorOf(viewer)) return *known;

    // Made inactive and switched on with its camera off: it renders only when asked.
    Ref<engine::SceneObject> go = engine::CreateObject(
        "Mirror Refl Camera id" + std::to_string(*id_) + " for " + viewer.sceneObject().name);
    go->SetActive(false);
    Ref<Camera> mirror = go->AddComponent<Camera>();
    mirror->SetEnabled(false);
    go->AddComponent<engine::Skybox>();
    go->transform().SetPosition(transform().position());
    go->transform().SetRotation(transform().rotation());
    go->SetActive(true);
    m_ReflectionCameras->push_back({Ref<Camera>(viewer), mirror});
    return *mirror;
}

void Reflection::UpdateCameraModes(const Camera& src, Camera& dest) {
    dest.clearFlags = src.clearFlags;
    dest.backgroundColor = src.backgroundColor;
    if (src.clearFlags == engine::CameraClearFlags::Skybox) {
        const Ref<engine::Skybox> sky = src.GetComponent<engine::Skybox>();
        const Ref<engine::Skybox> mysky = dest.GetComponent<engine::Skybox>();
        if (mysky) {
            if (!sky || !sky->material) {
                mysky->SetEnabled(false);
            } else {
                mysky->SetEnabled(true);
                mysky->material = sky->material;
            }
        }
    }
    dest.farClipPlane = src.farClipPlane;
    dest.nearClipPlane = src.nearClipPlane;
    dest.orthographic = src.orthographic;
    dest.fieldOfView = src.fieldOfView;
    dest.SetAspect(src.aspect());
    dest.orthographicSize = src.orthographicSize;
}

Matrix4x4 Reflection::CalculateReflectionMatrix(const Vector4& plane) {
    Matrix4x4 r(1);  // glm indexes [column][row]
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            r[col][row] = (row == col ? 1.0f : 0.0f) - 2 * plane[row] * plane[col];
    return r;
}

Vector4 Reflection::CameraSpacePlane(const Camera& cam, const Vector3& pos, const Vector3& normal,
                                     float sideSign) const {
    const Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Matrix4x4 m = cam.worldToCameraMatrix();
    const Vector3 cpos = engine::MultiplyPoint(m, offsetPos);
    Vector3 cnormal = engine::MultiplyVector(m, normal);
    const float length = glm::length(cnormal);
    cnormal = length > 0.00001f ? cnormal / length * sideSign : Vector3{0, 0, 0};
    return {cnormal, -glm::dot(cpos, cnormal)};
}
