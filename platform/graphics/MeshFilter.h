#pragma once
// Holds the mesh an object renders. sharedMesh is the asset; mesh() makes the filter's
// own copy on first request and from then on the filter renders the copy, leaving
// other users of the shared mesh alone. While active, the filter holds its mesh in the
// engine's mesh registry (where the collision bake finds it) and tells the renderers on
// its object when the mesh is replaced.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Mesh.h"
#include "platform/core/Setting.h"

namespace engine {

class GraphicsService;

class MeshFilter : public Component, private SettingListener {
public:
    Setting<std::shared_ptr<Mesh>> sharedMesh;

    // A copy shares the mesh the original shows and makes its own on request, so two
    // copies of a live car never edit one mesh.
    std::shared_ptr<Mesh> mesh();
    bool hasOwnMesh() const { return *own_ != nullptr && *own_ == sharedMesh.value(); }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void SettingChanged() override;
    void Hold();
    void Release();
    void TellRenderers(GraphicsService& g);

    Fresh<std::shared_ptr<Mesh>> own_;
    Fresh<uint64_t> held_;  // identity of the mesh it holds in the registry; 0: none
};

}  // namespace engine
