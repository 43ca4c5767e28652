#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

// Sky and ground colours shared by the sky pass and the lit shaders; a Skybox tint changes them in
// DrawSky alone.
constexpr Vector3 kSkyTop{0.23f, 0.43f, 0.78f};
constexpr Vector3 kSkyHorizon{0.74f, 0.83f, 0.93f};
constexpr Vector3 kGround{0.36f, 0.34f, 0.31f};
const Color kMissingMaterial{1, 0, 1, 1};

// UseLit points the samplers at these units once per program; BindMaterial and DrawCamera must
// bind their textures to the same ones.
enum TextureUnit { kMainUnit = 0, kReflectionUnit = 1, kShadowUnit = 2 };

// The mesh a mesh renderer draws; null for other renderers and for none or an empty one.
std::shared_ptr<const Mesh> MeshOf(const Renderer& r) {
    if (!dynamic_cast<const MeshRenderer*>(&r)) return nullptr;
    auto filter = r.GetComponent<MeshFilter>();
    if (!filter) return nullptr;
    std::shared_ptr<const Mesh> mesh = filter->sharedMesh.value();
    return mesh && mesh->vertexCount() > 0 ? mesh : nullptr;
}

// Either an alpha below 1 or the word Transparent anywhere in the shader name is enough. Collect
// uses it to choose the list and CollectCasters to leave out glass.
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
      depth_("depth", shaders::kDepthVertex, shaders::kDepthFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      effect_("effect", shaders::kEffectVertex, shaders::kEffectFragment) {
    // The sky triangle reads no vertex buffer, but a core profile still wants a vertex array bound
    // to draw.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &shadowInstances_);
    glGenBuffers(1, &instances_);
    UseLit(0);  // the plainest variant is built at once: a driver that cannot, says so now
    // Tried now because the answer decides whether DrawItems may form runs at all.
    UseLit(kInstanced);
    instancing_ = !lit_[kInstanced].failed;  // else like items are drawn one by one
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &shadowInstances_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &skyVao_);
}

GlProgram& SceneRenderer::UseLit(unsigned features) {
    Lit& lit = lit_[features];
    if (!lit.program && !lit.failed) {
        std::string defines = "#version 330 core\n";
        const std::pair<unsigned, const char*> names[] = {{kShadows, "SHADOWS"},
                                                          {kLights, "LIGHTS"},
                                                          {kVertexLights, "VERTEX_LIGHTS"},
                                                          {kReflection, "REFLECTION"},
                                                          {kTransparent, "TRANSPARENT"},
                                                          {kFlatNormals, "FLAT_NORMALS"},
                                                          {kTexture, "TEXTURE"},
                                                          {kGloss, "GLOSS"},
                                                          {kSoftShadows, "SOFT_SHADOWS"},
                                                          {kInstanced, "INSTANCED"},
                                                          {kContact, "CONTACT_SHADOWS"}};
        for (auto [bit, name] : names)
            if (features & bit) defines += std::string("#define ") + name + "\n";
        if (features & kLights)
            defines += "#define LIGHT_COUNT " + std::to_string(features >> kLightCountShift) + "\n";
        try {
            defines += shaders::kLightReach;
            lit.program = std::make_unique<GlProgram>("lit", defines + shaders::kLitVertex,
                                                      defines + shaders::kLitFragment);
        } catch (const std::exception& e) {
            if (features == 0) throw;  // nothing to fall back on
            // The driver will not build this one: what it draws is drawn plainly instead
            // (still as instances, when it is a run of them).
            lit.failed = true;
            Log(std::string(e.what()) + "; drawn without its features");
        }
        if (lit.program) {
            lit.program->Use();
            lit.program->Set("uMainTex", int(kMainUnit));
            lit.program->Set("uReflectionTex", int(kReflectionUnit));
            lit.program->Set("uShadowMap", int(kShadowUnit));
        }
    }
    if (lit.failed) return UseLit(features == kInstanced ? 0 : features & kInstanced);
    GlProgram& p = *lit.program;
    p.Use();
    if (lit.view != view_.serial) {
        lit.view = view_.serial;
        p.Set("uViewProjection", view_.viewProjection);
        p.Set("uCameraPosition", view_.eye);
        p.Set("uSunDirection", lights_.sunDirection);
        p.Set("uSunColor", Rgb(lights_.sunColor, lights_.sunColor.a));
        p.Set("uSkyTop", kSkyTop);
        p.Set("uSkyHorizon", kSkyHorizon);
        p.Set("uGround", kGround);
        if (features & kReflection) p.Set("uViewport", view_.viewport);
        if (features & kShadows) {
            p.Set("uShadowMatrix", view_.shadowLookup);
            p.Set("uShadowTexel", view_.shadowTexel);
        }
        if (features & kContact) {
            Vector4 centers[kMaxContacts], axes[kMaxContacts];
            const int count = int(std::min(contacts_.size(), size_t(kMaxContacts)));
            for (int i = 0; i < count; ++i) {
                centers[i] = contacts_[size_t(i)].center;
                axes[i] = contacts_[size_t(i)].axes;
            }
            glUniform1i(p.Location("uContactCount"), count);
            glUniform4fv(p.Location("uContactCenter"), count, &centers[0].x);
            glUniform4fv(p.Location("uContactAxes"), count, &axes[0].x);
        }
    }
    return p;
}

void SceneRenderer::SetScreenTarget(GLuint framebuffer, int width, int height) {
    screen_ = framebuffer;
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Call once before the frame's cameras. The sweeps erase cached entries, and items and casters
// hold plain pointers to them, so sweeping between Collect and drawing could leave those dangling.
void SceneRenderer::BeginFrame() {
    lights_.gathered = false;
    stats_ = {};
    // What went since the last frame gives its GPU side back.
    proxies_.Sweep();
    meshes_.Sweep();
    textures_.Sweep();
}

// Gathers the lights on the first call after BeginFrame and hands back the same set afterwards.
// PickLights, UseLit and DrawSky read lights_ directly, so this must have run before a camera's
// items are collected and drawn.
const SceneRenderer::LightSet& SceneRenderer::Lights() {
    if (lights_.gathered) return lights_;
    lights_.gathered = true;
    lights_.local.clear();
    const Light* sun = nullptr;
    for (const Light* light : Engine::current().Service<GraphicsService>().lights().All()) {
        if (light->type == LightType::Directional) {
            // The first directional light is the sun; further ones add nothing.
            if (!sun) sun = light;
        } else if (light->range > 0 && light->intensity > 0) {
            lights_.local.push_back(light);
        }
    }
    if (sun) {
        lights_.sunDirection = Normalized(sun->transform().forward());
        lights_.sunColor = sun->color;
        // Alpha carries the sun's intensity and is multiplied in when the colour goes to a shader.
        lights_.sunColor.a = sun->intensity;
    } else {
        lights_.sunDirection = Normalized(Euler(50, -30, 0) * Vector3{0, 0, 1});
        lights_.sunColor = Color{1, 0.96f, 0.9f, 1};
    }
    return lights_;
}

void SceneRenderer::Collect(const std::vector<Renderer*>& renderers, const Vector3& eye,
                            unsigned cameraFeatures) {
    opaque_.clear();
    transparent_.clear();
    effectRenderers_.clear();
    for (const Renderer* r : renderers) {
        if (dynamic_cast<const LineRenderer*>(r) || dynamic_cast<const TrailRenderer*>(r)) {
            effectRenderers_.push_back(r);
            continue;
        }
        const std::shared_ptr<const Mesh> mesh = MeshOf(*r);
        if (!mesh) continue;
        const Bounds bounds = r->bounds();
        const GpuMeshes::Entry& gpu = meshes_.Get(mesh);
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        const float distance = glm::length(bounds.center - eye);
        const size_t slots = r->sharedMaterials.size();
        for (int i = 0; i < mesh->subMeshCount(); ++i) {
            if (slots > 0 && size_t(i) >= slots) break;  // past the material list: not drawn
            const Material* m = size_t(i) < slots ? r->sharedMaterials[size_t(i)].get() : nullptr;
            Item item{r, mesh, &gpu, m, i, model, distance, bounds, cameraFeatures, 0, 0, {}};
            const bool clear = m && IsTransparent(*m);
            if (clear) item.features |= kTransparent;
            if (m && !clear && m->GetTexture("_ReflectionTex")) item.features |= kReflection;
            if (!gpu.hasNormals) item.features |= kFlatNormals;
            if (m && m->mainTexture()) item.features |= kTexture;
            if (m && (m->GetFloat("_Glossiness") > 0 || m->GetFloat("_ClearCoat") > 0))
                item.features |= kGloss;
            PickLights(item);
            if (item.lightCount > 0)
                item.features |= kLights | unsigned(item.lightCount) << kLightCountShift;
            if (item.vertexLightCount > 0) item.features |= kVertexLights;
            if (!clear && std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                    return c.renderer != r && c.reach.Intersects(bounds);
                }))
                item.features |= kContact;
            (clear ? transparent_ : opaque_).push_back(std::move(item));
        }
    }
}

void SceneRenderer::CollectContacts(const std::vector<Renderer*>& renderers, const Vector3& eye) {
    contacts_.clear();
    for (const Renderer* r : renderers) {
        if (!r->contactShadow) continue;
        const std::shared_ptr<const Mesh> mesh = MeshOf(*r);
        if (!mesh) continue;
        const Bounds local = mesh->bounds();
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        const Bounds world = r->bounds();
        const Vector3 middle{model * Vector4{local.center.x, local.min().y, local.center.z, 1}};
        const Vector3 length{model * Vector4{0, 0, local.extents.z, 0}};
        const Vector3 width{model * Vector4{local.extents.x, 0, 0, 0}};
        const float bottom = world.min().y;
        // The shade fills the room under the body, and a little more under a tall one.
        const float room = std::clamp(local.extents.y, 0.6f, 1.5f);
        Contact c{r,
                  Vector4{middle.x, bottom, middle.z, room},
                  Vector4{length.x, length.z, width.x, width.z},
                  {}};
        // It fades out a little past the footprint's edges.
        const Vector3 half{(std::abs(length.x) + std::abs(width.x)) * 1.25f, room * 0.5f + 0.05f,
                           (std::abs(length.z) + std::abs(width.z)) * 1.25f};
        c.reach = Bounds{Vector3{middle.x, bottom - room * 0.5f + 0.05f, middle.z}, half};
        contacts_.push_back(c);
    }
    const auto far = [&](const Contact& c) {
        return glm::length(Vector3{c.center.x, c.center.y, c.center.z} - eye);
    };
    std::stable_sort(contacts_.begin(), contacts_.end(),
                     [&](const Contact& a, const Contact& b) { return far(a) < far(b); });
    if (contacts_.size() > size_t(kMaxContacts)) contacts_.resize(size_t(kMaxContacts));
}

void SceneRenderer::CollectCasters(const Camera& camera, const Matrix4x4& sunViewProjection) {
    casters_.clear();
    visible_.clear();
    // What the sun sees, whether the camera does or not: it may cast into the view.
    Engine::current().Service<GraphicsService>().renderers().Visible(sunViewProjection, visible_);
    for (const Renderer* r : visible_) {
        const int layer = r->sceneObject().layer;
        // Layers index a 32-bit mask; a layer outside 0 to 31 would make the shift undefined, so
        // it is rejected first.
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
        // One opaque material lets the whole mesh cast. A renderer with no materials casts
        // nothing, though Collect still draws it.
        if (!std::any_of(r->sharedMaterials.begin(), r->sharedMaterials.end(),
                         [](auto& m) { return m && !IsTransparent(*m); }))
            continue;  // glass lets the sun through
        const std::shared_ptr<const Mesh> mesh = MeshOf(*r);
        if (!mesh) continue;
        casters_.push_back({&proxies_.Get(mesh, meshes_), mesh->id(), mesh->versions(),
                            r->transform().localToWorldMatrix()});
    }
}

void SceneRenderer::RenderShadows(const Matrix4x4& sunViewProjection) {
    // Neither the sun's view nor the caster list changed, so the map keeps its depths. DrawCamera
    // sets its own GL state after this call, whether it returns early or not.
    if (sunViewProjection == shadowView_ && casters_ == shadowCasters_) return;  // as it was
    shadowView_ = sunViewProjection;
    shadowCasters_ = casters_;
    glBindFramebuffer(GL_FRAMEBUFFER, shadows_.framebuffer());
    glViewport(0, 0, shadows_.size(), shadows_.size());
    // glClear obeys the scissor and the depth mask, so both are opened up or old depths could
    // survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The faces turned away from the sun cast (half the work of casting with both, and no
    // speckles on the lit side); a body is a closed shell, so its back casts for it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, by slope and by a constant, against surfaces
    // shadowing themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    // The casters of one mesh (a hundred crates) go in one draw, each its own instance.
    std::vector<size_t> order(casters_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return casters_[a].gpu < casters_[b].gpu; });
    std::vector<Matrix4x4> transforms(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        transforms[i] = sunViewProjection * casters_[order[i]].model;
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(transforms.size() * sizeof(Matrix4x4)),
                 transforms.data(), GL_STREAM_DRAW);
    for (size_t first = 0; first < order.size();) {
        const GpuMeshes::Entry* gpu = casters_[order[first]].gpu;
        size_t end = first;
        while (end < order.size() && casters_[order[end]].gpu == gpu)
            ++end;
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
        for (GLuint column = 0; column < 4; ++column) {
            // This draw call has no starting instance, so a run's place in the shared buffer goes
            // into the attribute offset: for a run starting at 5, column 2 lies at 5 * 64 + 2 * 16
            // = 352 bytes. Locations 0 to 2 belong to the mesh itself.
            const size_t at = first * sizeof(Matrix4x4) + column * sizeof(Vector4);
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                  reinterpret_cast<const void*>(at));
            glVertexAttribDivisor(3 + column, 1);
            glEnableVertexAttribArray(3 + column);
        }
        for (const auto& d : gpu->draws) {  // every triangle sub-mesh casts
            if (d.mode != GL_TRIANGLES || d.count == 0) continue;
            glDrawElementsInstancedBaseVertex(
                GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(size_t(d.first) * sizeof(int)), GLsizei(end - first),
                d.baseVertex);
            ++stats_.drawCalls;
        }
        // Enabled arrays are stored in the vertex array, so they are switched off before other
        // draws use it.
        for (GLuint column = 0; column < 4; ++column)
            glDisableVertexAttribArray(3 + column);
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void SceneRenderer::BindMaterial(GlProgram& p, const Material* m) {
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    if (!m) {
        p.Set("uColor", kMissingMaterial);
        p.Set("uGloss", 0.0f);
        p.Set("uClearCoat", 0.0f);
        p.Set("uEmission", Vector3{0, 0, 0});
        glBindTexture(GL_TEXTURE_2D, textures_.white());
        return;
    }
    p.Set("uColor", m->color());
    p.Set("uEmission", m->HasProperty("_EmissionColor") ? Rgb(m->GetColor("_EmissionColor"), 1)
                                                        : Vector3{0, 0, 0});
    p.Set("uGloss", m->GetFloat("_Glossiness"));
    p.Set("uClearCoat", m->GetFloat("_ClearCoat"));
    if (const auto texture = m->mainTexture())
        glBindTexture(GL_TEXTURE_2D, textures_.Sampled(texture, textureCap_));
    if (const auto reflection = m->GetTexture("_ReflectionTex")) {
        glActiveTexture(GL_TEXTURE0 + kReflectionUnit);
        glBindTexture(GL_TEXTURE_2D, textures_.Sampled(reflection, textureCap_));
        p.Set("uReflectivity",
              m->HasProperty("_Reflectivity") ? m->GetFloat("_Reflectivity") : 0.5f);
    }
}

void SceneRenderer::PickLights(Item& item) const {
    // The strongest lights near the item: the first ones per pixel, as many as the
    // settings allow, the next ones at its vertices. Without normals a surface has no
    // vertex light: its lights all go per pixel.
    const int pixels = std::min(kMaxLights, RenderSettings::pixelLightCount());
    const bool vertices = !(item.features & kFlatNormals);
    const int most =
        vertices ? pixels + kMaxVertexLights : std::min(kMaxLights, pixels + kMaxVertexLights);
    float weights[kMaxLights + kMaxVertexLights];
    int count = 0;
    const Vector3 c = item.bounds.center;
    const float size = glm::length(item.bounds.extents);
    const uint32_t layer = 1u << (item.renderer->sceneObject().layer & 31);
    for (const Light* l : lights_.local) {
        if (!(l->cullingMask & layer)) continue;
        const float reach = l->range + size;
        const float d = glm::length(l->transform().position() - c);
        if (d > reach) continue;
        const float weight = l->intensity * (1 - d / reach);
        // Strongest first; a weaker one than all the kept ones falls off the end.
        int at = count;
        while (at > 0 && weights[at - 1] < weight)
            --at;
        if (at >= most) continue;
        const int last = std::min(count, most - 1);
        for (int i = last; i > at; --i) {
            weights[i] = weights[i - 1];
            item.lights[i] = item.lights[i - 1];
        }
        weights[at] = weight;
        item.lights[at] = l;
        count = std::min(count + 1, most);
    }
    item.lightCount = vertices ? std::min(count, pixels) : count;
    item.vertexLightCount = count - item.lightCount;
}

void SceneRenderer::BindLights(GlProgram& p, const Item& item) {
    const auto bind = [&](const char* countName, const char* positionName,
                          const char* directionName, const char* colorName, int first, int count) {
        Vector4 positions[kMaxLights], directions[kMaxLights];
        Vector3 colors[kMaxLights];
        for (int i = 0; i < count; ++i) {
            const Light& l = *item.lights[first + i];
            positions[i] = Vector4{l.transform().position(), l.range};
            const float cone =
                l.type == LightType::Spot
                    ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad)
                    : -2.0f;
            directions[i] = Vector4{Normalized(l.transform().forward()), cone};
            colors[i] = Rgb(l.color, l.intensity);
        }
        if (countName) glUniform1i(p.Location(countName), count);
        glUniform4fv(p.Location(positionName), count, &positions[0].x);
        glUniform4fv(p.Location(directionName), count, &directions[0].x);
        glUniform3fv(p.Location(colorName), count, &colors[0].x);
    };
    if (item.lightCount > 0)
        bind(nullptr, "uLightPosition", "uLightDirection", "uLightColor", 0, item.lightCount);
    if (item.vertexLightCount > 0)
        bind("uVertexLightCount", "uVertexLightPosition", "uVertexLightDirection",
             "uVertexLightColor", item.lightCount, item.vertexLightCount);
}

void SceneRenderer::DrawItems(std::vector<Item>& items, bool transparent) {
    // Opaque items are drawn in runs of one program, material and mesh (depth keeps the
    // picture), the ones dearest to shade first: what they cover of the cheaper surfaces
    // behind them (the floor under a lit car) then fails the depth test before it is shaded,
    // which a software rasteriser feels most. Transparent ones come in the order they came,
    // farthest first.
    const auto like = [](const Item& a, const Item& b) {
        return a.features == b.features && a.material == b.material && a.gpu == b.gpu &&
               a.subMesh == b.subMesh;
    };
    if (!transparent)
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.lightCount != b.lightCount) return a.lightCount > b.lightCount;
            if (a.features != b.features) return a.features < b.features;
            if (a.material != b.material) return a.material < b.material;
            if (a.gpu != b.gpu) return a.gpu < b.gpu;
            return a.subMesh < b.subMesh;
        });
    GlProgram* program = nullptr;
    unsigned features = ~0u;
    const Material* bound = nullptr;
    for (size_t first = 0; first < items.size();) {
        const Item& item = items[first];
        size_t end = first + 1;
        const bool lit = item.features & (kLights | kVertexLights);
        if (instancing_ && !transparent && !lit)  // lights: per item
            while (end < items.size() && like(items[end], item))
                ++end;
        const unsigned want = item.features | (end - first > 1 ? unsigned(kInstanced) : 0u);
        const GpuMeshes::Entry::Draw& draw = item.gpu->draws[size_t(item.subMesh)];
        if (draw.count == 0) {
            first = end;
            continue;
        }
        if (want != features) {
            features = want;
            program = &UseLit(features);
            bound = reinterpret_cast<const Material*>(&items);  // nothing bound yet
        }
        if (item.material != bound) {
            BindMaterial(*program, item.material);
            bound = item.material;
        }
        if (features & kInstanced) {
            DrawInstances(items, first, end);
        } else {
            if (lit) BindLights(*program, item);
            program->Set("uModel", item.model);
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(program->Location("uNormalMatrix"), 1, GL_FALSE, &normals[0][0]);
            glBindVertexArray(item.gpu->vao);
            glDrawElementsBaseVertex(
                draw.mode, draw.count, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(size_t(draw.first) * sizeof(int)), draw.baseVertex);
        }
        ++stats_.drawCalls;
        if (draw.mode == GL_TRIANGLES) stats_.triangles += draw.count / 3 * int(end - first);
        first = end;
    }
}

// Draws items first to end - 1 in one call, taking mesh, sub-mesh and mode from the first;
// DrawItems has checked that they agree. UseLit and BindMaterial must have run already.
void SceneRenderer::DrawInstances(const std::vector<Item>& items, size_t first, size_t end) {
    struct Instance {
        Matrix4x4 model;
        glm::mat3 normals;
    };
    std::vector<Instance> data(end - first);
    for (size_t i = first; i < end; ++i)
        data[i - first] = {items[i].model, glm::transpose(glm::inverse(glm::mat3(items[i].model)))};
    const Item& item = items[first];
    const GpuMeshes::Entry::Draw& draw = item.gpu->draws[size_t(item.subMesh)];
    glBindVertexArray(item.gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(Instance)), data.data(),
                 GL_STREAM_DRAW);
    for (GLuint column = 0; column < 7; ++column) {  // 4 of the model, 3 of the normals
        const bool model = column < 4;
        // The matrix fills bytes 0 to 63 and the normals follow, so column 5 starts at 64 + 12 =
        // 76; locations run from 3 to 9.
        const size_t at = model ? offsetof(Instance, model) + column * sizeof(Vector4)
                                : offsetof(Instance, normals) + (column - 4) * sizeof(Vector3);
        glVertexAttribPointer(3 + column, model ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(at));
        glVertexAttribDivisor(3 + column, 1);
        glEnableVertexAttribArray(3 + column);
    }
    glDrawElementsInstancedBaseVertex(
        draw.mode, draw.count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(size_t(draw.first) * sizeof(int)), GLsizei(end - first),
        draw.baseVertex);
    // The same vertex array also serves single draws, which must not read the instance buffer.
    for (GLuint column = 0; column < 7; ++column)
        glDisableVertexAttribArray(3 + column);
}

void SceneRenderer::DrawSky(const Camera& camera, const Matrix4x4& viewProjection) {
    Vector3 top = kSkyTop, horizon = kSkyHorizon;
    if (auto box = camera.GetComponent<Skybox>();
        box && box->isActiveAndEnabled() && box->material) {
        const Color tint = box->material->color();
        top *= Vector3{tint.r, tint.g, tint.b};
        horizon *= Vector3{tint.r, tint.g, tint.b};
    }
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(viewProjection));
    sky_.Set("uSunDirection", lights_.sunDirection);
    sky_.Set("uSunColor", Rgb(lights_.sunColor, lights_.sunColor.a));
    sky_.Set("uSkyTop", top);
    sky_.Set("uSkyHorizon", horizon);
    sky_.Set("uGround", kGround);
    // Drawn after the opaque items and tested against their depth, so the sky does not paint over
    // them. GL_LEQUAL admits a depth equal to the cleared 1, which GL_LESS would refuse.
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
    const bool shadowed = level.shadowResolution > 0 && !camera.targetTexture;
    Matrix4x4 sun(1);
    if (shadowed) {
        if (shadows_.size() != level.shadowResolution) shadowCasters_.clear();
        shadows_.Resize(level.shadowResolution);
        sun = shadows_.Fit(glm::inverse(viewProjection), camera.nearClipPlane, camera.farClipPlane,
                           lights.sunDirection);
    }
    unsigned features = 0;
    if (shadowed) features |= kShadows;
    if (shadowed && level.shadowResolution >= 2048) features |= kSoftShadows;
    CollectContacts(renderers, eye);
    Collect(renderers, eye, features);
    if (shadowed) CollectCasters(camera, sun);

    ++view_.serial;
    view_.viewProjection = viewProjection;
    view_.eye = eye;
    view_.viewport = Vector4(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
    if (shadowed) {
        RenderShadows(sun);
        view_.shadowLookup = ShadowMap::Lookup(sun);
        view_.shadowTexel = 1.0f / float(shadows_.size());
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
    if (shadowed) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    }
    DrawItems(opaque_, false);

    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, viewProjection);

    // Transparent surfaces, farthest first, over what is drawn; premultiplied colour.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!transparent_.empty()) {
        std::stable_sort(transparent_.begin(), transparent_.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });
        DrawItems(transparent_, true);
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
