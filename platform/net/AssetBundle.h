#pragma once
// A car bundle: a glTF 2.0 binary file (.glb) holding one or more object templates, each a
// root node named "<name>.prefab", and the materials and textures they use. Loading reads
// and checks the whole file and turns it into engine assets at once, so a bundle that
// loads has nothing left that can fail: a damaged file gives no bundle and no objects.
//
//   auto bundle = AssetBundle::LoadFromMemory(bytes, &failure);
//   Ref<SceneObject> car = bundle->LoadTemplate("Mustang.prefab");   // a template tree
//   std::shared_ptr<Material> paint = bundle->LoadMaterial("ColorAuto");
//   Instantiate(car, position, rotation, parent);
//   bundle->Unload(false);   // the template and the assets stay
//
// A template is an object tree outside any scene (copied with Instantiate, never called
// back) with a MeshFilter and a MeshRenderer on every node that has a mesh: the meshes'
// primitives are the sub-meshes, one material each. Materials, meshes and textures are
// shared: LoadMaterial gives the very material the template's renderers hold, so a colour
// written to it shows on every copy of the car. glTF's space is turned into the engine's
// on the way in (see GltfSpace.h).
//
// Material properties: "_Color" (base colour), "_MainTex" (base colour texture),
// "_Metallic" (metallic factor), "_Glossiness" (1 - roughness), "_EmissionColor".
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/net/BundleContents.h"
#include "platform/net/BundleError.h"

namespace engine {

class SceneObject;

class AssetBundle {
public:
    // The bundle in `bytes`, or null with the reason in *failure (NotGltf, TooLarge,
    // Damaged or Unsupported). The bytes are not kept.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes,
                                                       BundleFailure* failure = nullptr);

    // The names of the bundle's root nodes, in file order ("Mustang.prefab", ...).
    std::vector<std::string> templateNames() const;
    bool HasTemplate(std::string_view name) const;
    bool HasMaterial(std::string_view name) const;

    // The template of the root node `name`, made on the first request; later requests give
    // the same template while it exists. Null when there is no such root or the bundle is
    // unloaded. Made while a scene is being built, the template goes with that scene;
    // otherwise it stays until destroyed (or Unload(true)).
    Ref<SceneObject> LoadTemplate(std::string_view name);
    // The first material of that name; null when there is none or the bundle is unloaded.
    std::shared_ptr<Material> LoadMaterial(std::string_view name) const;

    // Releases what the bundle holds. What was loaded from it stays, being shared; with
    // unloadAllLoadedObjects the templates it made are destroyed too. Nothing more loads.
    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const { return unloaded_; }

private:
    struct Made {
        std::string name;
        Ref<SceneObject> root;
    };

    BundleContents contents_;
    std::vector<Made> made_;
    bool unloaded_ = false;
};

}  // namespace engine
