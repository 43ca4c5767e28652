#pragma once
// What a bundle file holds once read and checked, in engine terms and engine space: the
// node trees, the meshes with the materials of their sub-meshes, the materials and the
// textures. Assets are shared: one glTF material is one engine material on every
// renderer that uses it. No scene object exists yet; AssetBundle makes them on request.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/Texture.h"
#include "platform/math/Vector.h"

namespace engine {

struct BundleNode {
    std::string name;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::vector<int> children;  // node indices
    int mesh = -1;              // index into BundleContents::meshes, or none
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
};

// A renderable mesh: the mesh asset and one material per sub-mesh.
struct BundleMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
};

struct BundleContents {
    std::vector<BundleNode> nodes;
    std::vector<BundleMesh> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture>> textures;
    // Root nodes by name, in file order: the templates a bundle offers.
    std::vector<std::pair<std::string, int>> roots;
};

}  // namespace engine
