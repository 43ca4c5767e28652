#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Skybox.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/window/Shaders.h"

namespace engine {

namespace {

constexpr int kMaxLights = 8;
constexpr Vector3 kSkyTop{0.23f, 0.43f, 0.78f};
constexpr Vector3 kSkyHorizon{0.74f, 0.83f, 0.93f};
constexpr Vector3 kGround{0.36f, 0.34f, 0.31f};
const Color kMissingMaterial{1, 0, 1, 1};

enum TextureUnit { kMainUnit = 0, kReflectionUnit = 1, kShadowUnit = 2 };

// The six planes of a view-projection's volume (a·x + b·y + c·z + d >= 0 inside).
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
        const Vector4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
        const Vector4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
        const Vector4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
        planes[0] = row3 + row0;
        planes[1] = row3 - row0;
        planes[2] = row3 + row1;
        planes[3] = row3 - row1;
        planes[4] = row3 + row2;
        planes[5] = row3 - row2;
    }
    bool Sees(const Bounds& b) const {
        const Vector3 c = b.center, e = b.extents;
        for (const Vector4& p : planes) {
            const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
            if (glm::dot(Vector3{p}, c) + p.w + reach < 0) return false;
        }
        return true;
    }
};

bool IsTransparent(const Material& m) {
    return m.color().a < 1 || m.shader.find("Transparent") != std::string::npos;
}

Vector3 Rgb(const Color& c, float intensity) {
    return Vector3{c.r, c.g, c.b} * intensity;
}

}  // namespace

SceneRenderer::SceneRenderer(GpuMeshes& meshes, GpuTextures& textures)
    : meshes_(meshes),
      textures_(textures),
      lit_("lit", shaders::kLitVertex, shaders::kLitFragment),
      depth_("depth", shaders::kDepthVertex, shaders::kDepthFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      effect_("effect", shaders::kEffectVertex, shaders::kEffectFragment) {
    glGenVertexArrays(1, &skyVao_);
    lit_.Use();
    lit_.Set("uMainTex", int(kMainUnit));
    lit_.Set("uReflectionTex", int(kReflectionUnit));
    lit_.Set("uShadowMap", int(kShadowUnit));
}

void SceneRenderer::SetScreenTarget(GLuint framebuffer, int width, int height) {
    screen_ = framebuffer;
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void SceneRenderer::BeginFrame() {
    lights_.gathered = false;
    stats_ = {};
}

const SceneRenderer::LightSet& SceneRenderer::Lights() {
    if (lights_.gathered) return lights_;
    lights_.gathered = true;
    lights_.local.clear();
    const Light* sun = nullptr;
    for (auto& o : Engine::current().objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* light = dynamic_cast<const Light*>(c.get());
            if (!light || !light->isActiveAndEnabled()) continue;
            if (light->type == LightType::Directional) {
                if (!sun) sun = light;
            } else if (light->range > 0 && light->intensity > 0) {
                lights_.local.push_back(light);
            }
        }
    }
    if (sun) {
        lights_.sunDirection = Normalized(sun->transform().forward());
        lights_.sunColor = sun->color;
        lights_.sunColor.a = sun->intensity;
    } else {
        lights_.sunDirection = Normalized(Euler(50, -30, 0) * Vector3{0, 0, 1});
        lights_.sunColor = Color{1, 0.96f, 0.9f, 1};
    }
    return lights_;
}

void SceneRenderer::Collect(Camera& camera, const std::vector<Renderer*>& renderers,
                            const Matrix4x4& viewProjection, const Vector3& eye) {
    opaque_.clear();
    transparent_.clear();
    effectRenderers_.clear();
    const Frustum frustum(viewProjection);
    (void)camera;
    for (const Renderer* r : renderers) {
        if (dynamic_cast<const LineRenderer*>(r) || dynamic_cast<const TrailRenderer*>(r)) {
            effectRenderers_.push_back(r);
            continue;
        }
        if (!dynamic_cast<const MeshRenderer*>(r)) continue;
        auto filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0) continue;
        const Bounds bounds = r->bounds();
        if (!frustum.Sees(bounds)) continue;
        std::shared_ptr<const Mesh> mesh = filter->sharedMesh;
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        const float distance = glm::length(bounds.center - eye);
        const int subMeshes = mesh->subMeshCount();
        for (int i = 0; i < subMeshes; ++i) {
            const Material* m = size_t(i) < r->sharedMaterials.size()
                                    ? r->sharedMaterials[size_t(i)].get()
                                    : nullptr;
            if (size_t(i) >= r->sharedMaterials.size() && !r->sharedMaterials.empty())
                break;  // sub-meshes past the material list are not drawn
            Item item{r, mesh, m, i, model, distance, bounds};
            (m && IsTransparent(*m) ? transparent_ : opaque_).push_back(std::move(item));
        }
    }
}

void SceneRenderer::RenderShadows(const Matrix4x4& sunViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadows_.framebuffer());
    glViewport(0, 0, shadows_.size(), shadows_.size());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // thin shells (a car's body) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uViewProjection", sunViewProjection);
    const Frustum sun(sunViewProjection);
    const Mesh* last = nullptr;
    for (const Item& item : opaque_) {
        if (item.mesh.get() == last) continue;  // one draw casts every sub-mesh
        last = item.mesh.get();
        if (!sun.Sees(item.bounds)) continue;
        const auto& gpu = meshes_.Get(item.mesh);
        depth_.Set("uModel", item.model);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::BindMaterial(const Material* m, bool transparent) {
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    if (!m) {
        lit_.Set("uColor", kMissingMaterial);
        lit_.Set("uGloss", 0.0f);
        glBindTexture(GL_TEXTURE_2D, textures_.white());
        lit_.Set("uReflects", 0);
        lit_.Set("uTransparent", 0);
        return;
    }
    lit_.Set("uColor", m->color());
    lit_.Set("uGloss", m->GetFloat("_Glossiness"));
    lit_.Set("uTransparent", transparent ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures_.Sampled(m->mainTexture(), textureCap_));
    const auto reflection = m->GetTexture("_ReflectionTex");
    lit_.Set("uReflects", reflection ? 1 : 0);
    if (reflection) {
        glActiveTexture(GL_TEXTURE0 + kReflectionUnit);
        glBindTexture(GL_TEXTURE_2D, textures_.Sampled(reflection, textureCap_));
        lit_.Set("uReflectivity",
                 m->HasProperty("_Reflectivity") ? m->GetFloat("_Reflectivity") : 0.5f);
    }
}

void SceneRenderer::BindLocalLights(const Item& item) {
    const int most = std::min(kMaxLights, RenderSettings::pixelLightCount());
    struct Pick {
        const Light* light;
        float weight;
    };
    Pick picks[kMaxLights];
    int count = 0;
    const Vector3 c = item.bounds.center;
    const float size = glm::length(item.bounds.extents);
    for (const Light* l : lights_.local) {
        if (most == 0) break;
        const float d = glm::length(l->transform().position() - c);
        if (d > l->range + size) continue;
        const float weight = l->intensity * (1 - std::min(d / (l->range + size), 1.0f));
        if (count < most) {
            picks[count++] = {l, weight};
        } else {
            auto weakest = std::min_element(picks, picks + count,
                                            [](auto& a, auto& b) { return a.weight < b.weight; });
            if (weakest->weight < weight) *weakest = {l, weight};
        }
    }
    Vector4 positions[kMaxLights], directions[kMaxLights];
    Vector3 colors[kMaxLights];
    for (int i = 0; i < count; ++i) {
        const Light& l = *picks[i].light;
        positions[i] = Vector4{l.transform().position(), l.range};
        const float cone = l.type == LightType::Spot
                               ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad)
                               : -2.0f;
        directions[i] = Vector4{Normalized(l.transform().forward()), cone};
        colors[i] = Rgb(l.color, l.intensity);
    }
    glUniform1i(lit_.Location("uLightCount"), count);
    if (count == 0) return;
    glUniform4fv(lit_.Location("uLightPosition"), count, &positions[0].x);
    glUniform4fv(lit_.Location("uLightDirection"), count, &directions[0].x);
    glUniform3fv(lit_.Location("uLightColor"), count, &colors[0].x);
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, bool transparent,
                              const Vector3& eye) {
    (void)eye;
    const Material* bound = reinterpret_cast<const Material*>(1);  // nothing bound yet
    const bool anyLocal = !lights_.local.empty();
    glUniform1i(lit_.Location("uLightCount"), 0);
    for (const Item& item : items) {
        if (item.material != bound) {
            BindMaterial(item.material, transparent);
            bound = item.material;
        }
        if (anyLocal) BindLocalLights(item);
        const auto& gpu = meshes_.Get(item.mesh);
        const SubMeshDescriptor& sub = item.mesh->GetSubMesh(item.subMesh);
        if (sub.indexCount == 0) continue;
        lit_.Set("uModel", item.model);
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(lit_.Location("uNormalMatrix"), 1, GL_FALSE, &normals[0][0]);
        lit_.Set("uHasNormals", gpu.hasNormals ? 1 : 0);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(sub.indexStart) * sizeof(int)));
        ++stats_.drawCalls;
        stats_.triangles += sub.indexCount / 3;
    }
}

void SceneRenderer::DrawSky(const Camera& camera, const Matrix4x4& viewProjection,
                            const Vector3& eye) {
    Vector3 top = kSkyTop, horizon = kSkyHorizon;
    if (auto box = camera.GetComponent<Skybox>();
        box && box->isActiveAndEnabled() && box->material) {
        const Color tint = box->material->color();
        top *= Vector3{tint.r, tint.g, tint.b};
        horizon *= Vector3{tint.r, tint.g, tint.b};
    }
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(viewProjection));
    sky_.Set("uCameraPosition", eye);
    sky_.Set("uSunDirection", lights_.sunDirection);
    sky_.Set("uSunColor", Rgb(lights_.sunColor, lights_.sunColor.a));
    sky_.Set("uSkyTop", top);
    sky_.Set("uSkyHorizon", horizon);
    sky_.Set("uGround", kGround);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers) {
    ++stats_.cameras;
    const QualitySettings::Level& level = QualitySettings::current();
    textureCap_ = level.reflectionSize;
    meshes_.Sweep();
    textures_.Sweep();

    GLuint framebuffer = screen_;
    int width = screenWidth_, height = screenHeight_;
    if (camera.targetTexture) {
        const auto& target = textures_.RenderTarget(camera.targetTexture, textureCap_);
        framebuffer = target.framebuffer;
        width = target.width;
        height = target.height;
    }
    const Rect& r = camera.rect;
    const int x0 = int(std::lround(std::clamp(r.x, 0.0f, 1.0f) * width));
    const int y0 = int(std::lround(std::clamp(r.y, 0.0f, 1.0f) * height));
    const int x1 = int(std::lround(std::clamp(r.xMax(), 0.0f, 1.0f) * width));
    const int y1 = int(std::lround(std::clamp(r.yMax(), 0.0f, 1.0f) * height));
    if (x1 <= x0 || y1 <= y0) return;

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    const Vector3 eye{glm::inverse(view)[3]};
    const LightSet& lights = Lights();
    Collect(camera, renderers, viewProjection, eye);

    const bool shadowed = level.shadowResolution > 0 && !camera.targetTexture;
    Matrix4x4 sunViewProjection(1);
    if (shadowed) {
        shadows_.Resize(level.shadowResolution);
        sunViewProjection = shadows_.Fit(glm::inverse(viewProjection), camera.nearClipPlane,
                                         camera.farClipPlane, lights.sunDirection);
        RenderShadows(sunViewProjection);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise on the screen; a mirrored view turns them round.
    glFrontFace(RenderSettings::invertCulling() ? GL_CCW : GL_CW);
    glDisable(GL_BLEND);

    lit_.Use();
    lit_.Set("uViewProjection", viewProjection);
    lit_.Set("uCameraPosition", eye);
    lit_.Set("uSunDirection", lights.sunDirection);
    lit_.Set("uSunColor", Rgb(lights.sunColor, lights.sunColor.a));
    lit_.Set("uSkyTop", kSkyTop);
    lit_.Set("uSkyHorizon", kSkyHorizon);
    lit_.Set("uGround", kGround);
    lit_.Set("uViewport", Vector4(float(x0), float(y0), float(x1 - x0), float(y1 - y0)));
    lit_.Set("uShadows", shadowed ? 1 : 0);
    if (shadowed) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadows_.texture());
        lit_.Set("uShadowMatrix", ShadowMap::Lookup(sunViewProjection));
        lit_.Set("uShadowTexel", 1.0f / float(shadows_.size()));
    }
    DrawItems(opaque_, false, eye);

    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, viewProjection, eye);

    // Transparent surfaces, farthest first, over what is drawn; premultiplied colour.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!transparent_.empty()) {
        std::stable_sort(transparent_.begin(), transparent_.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });
        lit_.Use();
        DrawItems(transparent_, true, eye);
    }

    // Lines, trails and particles.
    const Matrix4x4 toWorld = glm::inverse(view);
    effects_.Begin(eye, Normalized(Vector3{toWorld[0]}), Normalized(Vector3{toWorld[1]}));
    for (const Renderer* r : effectRenderers_) {
        if (auto* line = dynamic_cast<const LineRenderer*>(r)) effects_.Add(*line);
        if (auto* trail = dynamic_cast<const TrailRenderer*>(r)) effects_.Add(*trail, Time::time);
    }
    if (GraphicsService* g = Engine::current().FindService<GraphicsService>())
        for (const auto& ps : g->particleSystems()) {
            const ParticleSystem* p = ps.get();
            if (!p || !p->isActiveAndEnabled()) continue;
            const int layer = p->sceneObject().layer;
            if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
            effects_.Add(*p);
        }
    if (!effects_.empty()) {
        glDisable(GL_CULL_FACE);
        effect_.Use();
        effect_.Set("uViewProjection", viewProjection);
        stats_.drawCalls += effects_.Draw(effect_, textures_, textureCap_);
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
