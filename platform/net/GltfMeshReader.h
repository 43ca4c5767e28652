#pragma once
// The meshes of a glTF model as engine meshes. Plan checks every mesh's primitives and
// accessors and sums what the engine meshes will take, before anything is made; Read then
// makes them: primitives become sub-meshes in order, primitives with the same vertex
// accessors share their vertices, and glTF meshes made of the same accessors (a wheel
// shown with other materials) share one engine mesh. Everything is turned into the
// engine's space (GltfSpace.h), and every index is checked against its vertices.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/graphics/Mesh.h"
#include "platform/net/BundleError.h"
#include "platform/net/GltfAccessor.h"

namespace tinygltf {
class Model;
}

namespace engine {

class GltfMeshReader {
public:
    explicit GltfMeshReader(const tinygltf::Model& model) : model_(model) {}

    // Checks how every glTF mesh is laid out; `bytes` is what the engine meshes will take
    // (each set of accessors counted once).
    BundleFailure Plan(uint64_t& bytes);
    // The engine mesh of glTF mesh `index`, once planned.
    BundleFailure Read(int index, std::shared_ptr<Mesh>& out);

private:
    struct Attributes {
        int position = -1, normal = -1, tangent = -1, uv = -1;
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };
    // How one glTF mesh becomes one engine mesh: its primitives grouped by vertex
    // accessors, the groups' vertices one after the other, and its index lists.
    struct Layout {
        std::vector<int> key;  // every accessor of every primitive
        std::vector<Attributes> groups;
        std::vector<size_t> groupOf;  // by primitive
        std::vector<GltfAccessor> positions, indexLists;
        std::vector<size_t> base;  // first vertex of each group
        size_t vertexCount = 0, indexCount = 0;
        bool allNormals = true, allTangents = true, anyUV = false;
        uint64_t bytes = 0;
    };

    BundleFailure layout(int index, Layout& l) const;
    BundleFailure sameCount(int accessor, int type, size_t count, GltfAccessor& e) const;

    const tinygltf::Model& model_;
    std::vector<Layout> layouts_;  // by glTF mesh
    std::map<std::vector<int>, std::shared_ptr<Mesh>> cache_;
};

}  // namespace engine
