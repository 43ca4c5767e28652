#pragma once
// Draws an object with a list of materials, one per sub-mesh. Materials are shared
// assets: a colour written to one shows on every renderer that uses it.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"
#include "platform/math/Bounds.h"

namespace engine {

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        if (sharedMaterials.empty())
            sharedMaterials.push_back(std::move(m));
        else
            sharedMaterials.front() = std::move(m);
    }
    // World-space bounds of what is drawn; renderers that know their geometry override it.
    virtual Bounds bounds() const;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
};

// Renders the object's MeshFilter mesh.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
};

}  // namespace engine
