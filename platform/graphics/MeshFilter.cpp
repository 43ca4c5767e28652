#include "platform/graphics/MeshFilter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/Renderer.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (hasOwnMesh()) return *own_;
    auto own = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (sharedMesh) own->name = sharedMesh->name + " Instance";
    own_ = own;
    sharedMesh = own;
    return own;
}

void MeshFilter::OnActivate() {
    sharedMesh.Bind(this);
    Hold();
}

void MeshFilter::OnDeactivate() {
    sharedMesh.Bind(nullptr);
    Release();
}

void MeshFilter::SettingChanged() {
    Release();
    Hold();
}

// An engine without graphics has no registries: the filter only holds its mesh then.

void MeshFilter::Hold() {
    GraphicsService* g = Engine::current().FindService<GraphicsService>();
    if (!g) return;
    g->meshes().Hold(sharedMesh);
    held_ = sharedMesh ? sharedMesh->id() : 0;
    TellRenderers(*g);
}

void MeshFilter::Release() {
    GraphicsService* g = Engine::current().FindService<GraphicsService>();
    if (!g) return;
    if (*held_ != 0) g->meshes().Release(*held_);
    held_ = 0;
    TellRenderers(*g);
}

void MeshFilter::TellRenderers(GraphicsService& g) {
    // The renderers of this object draw, and are bounded by, this filter's mesh.
    for (auto& r : sceneObject().GetComponents<Renderer>())
        g.renderers().Changed(*r);
}

}  // namespace engine
