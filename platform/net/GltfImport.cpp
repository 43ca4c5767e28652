#include "platform/net/GltfImport.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/GlbContainer.h"
#include "platform/net/Gltf.h"
#include "platform/net/GltfMeshReader.h"
#include "platform/net/GltfSpace.h"
#include "platform/net/ImageCodec.h"

namespace engine {
namespace {

// What the decoded assets may still take.
struct Budget {
    uint64_t left = GltfImport::kMaxDecodedBytes;

    // Compares before subtracting, since `left` is unsigned and would wrap to a huge allowance. A
    // refused request takes nothing.
    bool Take(uint64_t bytes) {
        if (bytes > left) return false;
        left -= bytes;
        return true;
    }
    static BundleFailure Exceeded() {
        return {BundleError::Unsupported, "its meshes and images would take more than " +
                                              std::to_string(GltfImport::kMaxDecodedBytes >> 20) +
                                              " MiB"};
    }
};

// ---- file system and images, as tinygltf reaches them --------------------------------

// Bundles never touch files: the container check refuses every uri before tinygltf reads
// the file, and these make sure that nothing it might still try opens one.
bool refuseExists(const std::string&, void*) {
    return false;
}
// The path goes back unchanged, so nothing in it is expanded.
std::string keepPath(const std::string& path, void*) {
    return path;
}
bool refuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "bundles read no files (" + path + ")\n";
    return false;
}
bool refuseWrite(std::string* err, const std::string& path, const std::vector<unsigned char>&,
                 void*) {
    if (err) *err += "bundles write no files (" + path + ")\n";
    return false;
}

// Handed to loadImage as its user pointer, so it must outlive the load; Read keeps it on its stack
// next to the Budget it points to. Slots in `textures` can be null.
struct ImageContext {
    Budget* budget;
    std::vector<std::shared_ptr<Texture>> textures;  // by image index
    BundleFailure failure;
};

bool loadImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
               const unsigned char* bytes, int size, void* user) {
    auto& ctx = *static_cast<ImageContext*>(user);
    BundleFailure failure;
    const auto maxPixels = static_cast<int64_t>(ctx.budget->left / 4);
    // The type goes escaped into any failure line; the types read are unchanged by that.
    auto texture = ImageCodec::Decode({bytes, size_t(std::max(size, 0))}, Escaped(image->mimeType),
                                      &failure, maxPixels);
    if (!texture) {
        ctx.failure = {failure.kind, "image " + std::to_string(index) + " is " + failure.reason};
        return false;
    }
    ctx.budget->Take(texture->pixels().size());
    texture->name = image->name;
    image->width = texture->width();
    image->height = texture->height();
    if (ctx.textures.size() <= size_t(index)) ctx.textures.resize(size_t(index) + 1);
    ctx.textures[size_t(index)] = std::move(texture);
    return true;
}

// ---- materials -----------------------------------------------------------------------

BundleFailure readMaterial(const tinygltf::Model& model, size_t index,
                           const std::vector<std::shared_ptr<Texture>>& images,
                           std::shared_ptr<Material>& out) {
    const tinygltf::Material& m = model.materials[index];
    const std::string name = "material " + std::to_string(index);
    const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
    // Sizes are checked before the factors are read by position below.
    if (pbr.baseColorFactor.size() != 4) return Damaged(name + " has a malformed base colour");
    if (!m.emissiveFactor.empty() && m.emissiveFactor.size() != 3)
        return Damaged(name + " has a malformed emission colour");

    auto material = std::make_shared<Material>(m.name.empty() ? name : m.name);
    const auto& c = pbr.baseColorFactor;
    material->SetColor(Color(float(c[0]), float(c[1]), float(c[2]), float(c[3])));
    material->SetFloat("_Metallic", float(pbr.metallicFactor));
    // Glossiness is the complement of roughness: a roughness of 0.25 becomes 0.75.
    material->SetFloat("_Glossiness", float(1.0 - pbr.roughnessFactor));
    // A black or absent emission leaves the property unset.
    if (const auto& e = m.emissiveFactor; !e.empty() && (e[0] != 0 || e[1] != 0 || e[2] != 0))
        material->SetColor("_EmissionColor", Color(float(e[0]), float(e[1]), float(e[2]), 1));
    // A negative index means the material has no texture. A texture whose source is negative names
    // no image, and the material is then kept without one; an index past the end is damage.
    if (const int t = pbr.baseColorTexture.index; t >= 0) {
        if (size_t(t) >= model.textures.size()) return Damaged(name + "'s texture is missing");
        const int source = model.textures[size_t(t)].source;
        if (source >= 0) {
            if (size_t(source) >= images.size() || !images[size_t(source)])
                return Damaged(name + "'s texture has no image");
            material->SetMainTexture(images[size_t(source)]);
        }
    }
    out = std::move(material);
    return {};
}

// ---- nodes ---------------------------------------------------------------------------

BundleFailure readPlacement(const tinygltf::Node& n, const std::string& name, BundleNode& out) {
    // A full matrix wins over translation, rotation and scale, which are then not looked at.
    if (n.matrix.size() == 16) {
        Matrix4x4 m;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                const float v = float(n.matrix[size_t(col * 4 + row)]);
                // The matrix is stored column by column. Mirroring x on both sides negates an
                // element when exactly one of its row and column is 0: the x of the translation
                // (column 3, row 0) changes sign, while element (0, 0) is negated twice and stays.
                m[col][row] = (row == 0) != (col == 0) ? -v : v;  // x mirrored on both sides
            }
        out.position = Vector3(m[3]);
        glm::mat3 r(m);
        Vector3 s{glm::length(r[0]), glm::length(r[1]), glm::length(r[2])};
        // Column lengths are never negative, so a reflection would be lost and would leave a
        // matrix that is no rotation. It is put into x: a diagonal of (-2, 3, 4) has lengths (2,
        // 3, 4) and determinant -24, giving scale (-2, 3, 4) and no rotation.
        if (glm::determinant(r) < 0) s.x = -s.x;
        out.scale = s;
        // A scale of zero on one axis would divide by zero, so the node keeps the rotation it
        // started with.
        if (s.x != 0 && s.y != 0 && s.z != 0)
            out.rotation =
                glm::normalize(glm::quat_cast(glm::mat3(r[0] / s.x, r[1] / s.y, r[2] / s.z)));
        return {};
    }
    if (!n.matrix.empty() || (n.translation.size() != 0 && n.translation.size() != 3) ||
        (n.rotation.size() != 0 && n.rotation.size() != 4) ||
        (n.scale.size() != 0 && n.scale.size() != 3))
        return Damaged(name + " has a malformed placement");
    if (n.translation.size() == 3)
        out.position = gltf::Mirror(
            {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])});
    if (n.rotation.size() == 4) {
        // glTF stores x, y, z, w, while the constructor takes w first.
        const Quaternion q(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                           float(n.rotation[2]));
        const float length = glm::length(q);
        // Normalised before use; a quaternion of length zero has no direction and leaves the
        // rotation as it was.
        if (length > 0) out.rotation = gltf::MirrorRotation(q / length);
    }
    // Scale needs no mirroring, because the two sign changes cancel on the diagonal.
    if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    return {};
}

// What the engine keeps of a scene object that glTF has no word for.
void readExtras(const tinygltf::Value& extras, BundleNode& out) {
    // Extras are optional, so a missing entry or one of the wrong type is passed over without
    // failing the file, and the node keeps its default.
    if (!extras.IsObject() || !extras.Has("crumple")) return;
    const tinygltf::Value& own = extras.Get("crumple");
    if (!own.IsObject()) return;
    if (own.Has("active") && own.Get("active").IsBool()) out.active = own.Get("active").Get<bool>();
    if (own.Has("tag") && own.Get("tag").IsString()) out.tag = own.Get("tag").Get<std::string>();
    if (own.Has("layer") && own.Get("layer").IsInt()) {
        const int layer = own.Get("layer").Get<int>();
        if (layer >= 0 && layer < 32) out.layer = layer;
    }
}

BundleFailure readNodes(const tinygltf::Model& model, BundleContents& out) {
    const size_t count = model.nodes.size();
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i)
        for (int c : model.nodes[i].children) {
            if (c < 0 || size_t(c) >= count || size_t(c) == i)
                return Damaged("node " + std::to_string(i) + " has a child that is not a node");
            // This also catches a child listed twice by the same node: with children 2, 2 the
            // second visit finds the parent already set.
            if (parent[size_t(c)] >= 0)
                return Damaged("node " + std::to_string(c) + " has two parents");
            parent[size_t(c)] = int(i);
        }
    // Every node must hang from a root, no deeper than kMaxNodeDepth: what is left over
    // after walking down from the roots forms a loop.
    std::vector<int> depth(count, -1);
    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i)
        if (parent[i] < 0) {
            depth[i] = 0;
            order.push_back(i);
        }
    // Breadth first, with `order` growing while it is walked, hence the index instead of an
    // iterator. A node has at most one parent, so it is queued at most once and the walk ends even
    // when the file holds a loop.
    for (size_t k = 0; k < order.size(); ++k)
        for (int c : model.nodes[order[k]].children) {
            depth[size_t(c)] = depth[order[k]] + 1;
            // Roots have depth 0, so a node at depth 100 is accepted and one at 101 refused.
            if (depth[size_t(c)] > GltfImport::kMaxNodeDepth)
                return {BundleError::Unsupported, "its nodes nest deeper than " +
                                                      std::to_string(GltfImport::kMaxNodeDepth) +
                                                      " levels"};
            order.push_back(size_t(c));
        }
    // If nodes 0 and 1 are each other's child, neither is a root, so the walk reaches 0 of 2
    // nodes.
    if (order.size() != count) return Damaged("its nodes form a loop");

    // Nodes stay at their glTF index, so child lists and mesh numbers can be copied without
    // renumbering.
    out.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const tinygltf::Node& n = model.nodes[i];
        BundleNode& node = out.nodes[i];
        node.name = n.name.empty() ? "node " + std::to_string(i) : n.name;
        if (auto f = readPlacement(n, "node " + std::to_string(i), node)) return f;
        if (n.mesh >= 0 && size_t(n.mesh) >= model.meshes.size())
            return Damaged("node " + std::to_string(i) + " has a mesh that is missing");
        node.mesh = n.mesh;
        node.children = n.children;
        readExtras(n.extras, node);
        if (parent[i] < 0) out.roots.emplace_back(node.name, int(i));
    }
    return {};
}

// ---- the whole file ------------------------------------------------------------------

BundleFailure convert(const tinygltf::Model& model, std::vector<std::shared_ptr<Texture>> images,
                      Budget& budget, BundleContents& out) {
    // One material is pushed per glTF material, in order, so a primitive's material number finds
    // it directly.
    for (size_t i = 0; i < model.materials.size(); ++i) {
        std::shared_ptr<Material> material;
        if (auto f = readMaterial(model, i, images, material)) return f;
        out.materials.push_back(std::move(material));
    }
    std::shared_ptr<Material> fallback;  // glTF's default material, for primitives without one

    GltfMeshReader meshes(model);
    uint64_t meshBytes = 0;
    // Plan must come before Read and before the charge: it gives the size of all meshes without
    // building them, so an oversized file is refused before that memory is taken.
    if (auto f = meshes.Plan(meshBytes)) return f;
    if (!budget.Take(meshBytes)) return Budget::Exceeded();
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        BundleMesh entry;
        if (auto f = meshes.Read(int(i), entry.mesh)) return f;
        // One material per primitive, in primitive order, which is also the order of the
        // sub-meshes. The list belongs to the entry and not to the mesh, because Read can return
        // the same mesh for several entries.
        for (const tinygltf::Primitive& p : model.meshes[i].primitives) {
            if (p.material >= 0 && size_t(p.material) >= out.materials.size())
                return Damaged("mesh " + std::to_string(i) + " has a material that is missing");
            if (p.material >= 0) {
                entry.materials.push_back(out.materials[size_t(p.material)]);
                continue;
            }
            if (!fallback) {
                // These are glTF's defaults, metallic 1 and roughness 1, the latter written as
                // glossiness 0. It is made once, on first need.
                fallback = std::make_shared<Material>("Default");
                fallback->SetFloat("_Metallic", 1);
                fallback->SetFloat("_Glossiness", 0);
                out.materials.push_back(fallback);
            }
            entry.materials.push_back(fallback);
        }
        out.meshes.push_back(std::move(entry));
    }
    if (auto f = readNodes(model, out)) return f;
    // Empty slots are dropped only now: doing it earlier would shift the image indices that
    // readMaterial looks up.
    images.erase(std::remove(images.begin(), images.end(), nullptr), images.end());
    out.textures = std::move(images);
    return {};
}

}  // namespace

BundleFailure GltfImport::Read(std::span<const uint8_t> bytes, BundleContents& out) {
    if (auto f = GlbContainer::Check(bytes)) return f;

    Budget budget;
    ImageContext images{&budget, {}, {}};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&refuseExists, &keepPath, &refuseRead, &refuseWrite, nullptr});
    loader.SetImageLoader(&loadImage, &images);
    tinygltf::Model model;
    std::string error, warning;
    BundleContents contents;
    try {
        if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                         static_cast<unsigned>(bytes.size()))) {
            if (images.failure) return images.failure;
            error.erase(error.find_last_not_of(" \n") + 1);
            return Damaged("tinygltf cannot read it (" + Escaped(error) + ")");
        }
        if (auto f = convert(model, std::move(images.textures), budget, contents)) return f;
    } catch (const std::exception& e) {
        return Damaged("it cannot be read (" + Escaped(e.what()) + ")");
    }
    out = std::move(contents);
    return {};
}

}  // namespace engine
