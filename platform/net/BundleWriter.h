#pragma once
// Writes object templates as a bundle (.glb) that AssetBundle reads back: each template's
// root becomes a root node "<name>.prefab" with its children below it, keeping names,
// placements, activation, tags and layers; every object with a MeshFilter and a
// MeshRenderer carries its mesh, one glTF primitive per sub-mesh with that sub-mesh's
// material. Shared meshes, materials and textures are written once. Components other than
// the mesh and its renderer have no place in a bundle and are left out; so are materials
// past a renderer's sub-meshes.
//
// The file is plain glTF 2.0: positions, normals, tangents and texture coordinates in
// glTF's space, base colour, metallic/roughness and emission, PNG textures in the binary
// chunk. Normals and tangents are written at unit length, as glTF wants them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

namespace engine {

class SceneObject;

struct BundleTemplate {
    std::string name;  // without ".prefab"
    Ref<SceneObject> root;
};

class BundleWriter {
public:
    std::vector<BundleTemplate> templates;
    // The body paint: written under the name "ColorAuto" (whatever its own name), also when
    // no renderer of the templates uses it.
    std::shared_ptr<Material> paint;

    // The .glb file, or nullopt with the reason in *error: a template missing or without a
    // name, or a sub-mesh with no triangles (glTF has no empty primitive).
    std::optional<std::vector<uint8_t>> Write(std::string* error = nullptr) const;
};

}  // namespace engine
