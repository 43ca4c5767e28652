/*
 * Turns trees of scene objects into the bytes of one binary glTF file. Write creates a Writer for
 * a single run and calls Node for each template; Node recurses through the children and pulls in
 * meshes, which pull in geometry, materials and textures. These helpers append to the shared
 * model_ and hand back an index into it, remembered by the source object's address so that a
 * second use finds the first entry. Raw bytes gather in bin_ until Finish moves them into the
 * model, so Finish comes last and only once.
 */
#include "platform/net/BundleWriter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/Gltf.h"
#include "platform/net/GltfSpace.h"
#include "platform/net/ImageCodec.h"

namespace engine {
namespace {

// Reserved for the paint: material() renames another material that carries this name.
constexpr const char* kPaintName = "ColorAuto";

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Falls back for a zero, infinite or NaN length. NaN needs no test of its own, as it already fails
// length > 0.
Vector3 unitOr(const Vector3& v, const Vector3& fallback) {
    const float length = glm::length(v);
    return length > 0 && std::isfinite(length) ? v / length : fallback;
}

// Holds the output of one run. The lookup maps use plain addresses as keys and own nothing, so the
// source meshes, materials and textures have to stay alive until the run ends; a new object at a
// freed address would be taken for the old one.
class Writer {
public:
    explicit Writer(const std::shared_ptr<Material>& paint) : paint_(paint.get()) {
        model_.asset.version = "2.0";
        model_.asset.generator = "Crumple";
        // view() refers to buffer 0 from the first call on, though its data arrives only in
        // Finish.
        model_.buffers.emplace_back();
        // Registered before any node, so the paint gets material index 0 and is in the file even
        // if no renderer uses it.
        if (paint) material(paint);
    }

    // The node of `object` and, below it, of its children.
    int Node(const SceneObject& object, std::string name, std::string* error) {
        tinygltf::Node node;
        node.name = std::move(name);
        const Transform& t = object.transform();
        // Position, rotation and scale are written only where they differ from the identity, which
        // is what glTF assumes for a missing one.
        if (t.localPosition() != Vector3{0, 0, 0}) {
            const Vector3 p = gltf::Mirror(t.localPosition());
            node.translation = {p.x, p.y, p.z};
        }
        // Normalized first, because glTF asks for unit quaternions. The identity below is given
        // with w first, whereas glTF stores x, y, z, w.
        const Quaternion q = gltf::MirrorRotation(glm::normalize(t.localRotation()));
        if (q != Quaternion{1, 0, 0, 0}) node.rotation = {q.x, q.y, q.z, q.w};
        if (t.localScale() != Vector3{1, 1, 1})
            node.scale = {t.localScale().x, t.localScale().y, t.localScale().z};
        node.extras = extras(object);

        auto filter = object.GetComponent<MeshFilter>();
        auto renderer = object.GetComponent<MeshRenderer>();
        // An object whose mesh has no vertices or no sub-meshes becomes a plain node, not an
        // error. This test also lets geometry() read vertex 0 without checking.
        if (filter && renderer && filter->sharedMesh && filter->sharedMesh->vertexCount() > 0 &&
            filter->sharedMesh->subMeshCount() > 0) {
            node.mesh = mesh(*filter->sharedMesh, renderer->sharedMaterials, error);
            if (node.mesh < 0) return -1;
        }

        // The node takes its place before its children do, so a parent's index is lower than those
        // of its descendants. A root with children A and B, where A has a child C, is numbered
        // root 0, A 1, C 2, B 3.
        const int index = int(model_.nodes.size());
        model_.nodes.push_back(std::move(node));
        for (const Transform* child : t.children()) {
            const int c = Node(child->sceneObject(), child->sceneObject().name, error);
            if (c < 0) return -1;
            // Looked up again by index: the recursive call adds to model_.nodes and may move its
            // storage, so a reference kept from before would dangle.
            model_.nodes[size_t(index)].children.push_back(c);
        }
        return index;
    }

    // Empties bin_ and closes the model, so the Writer is spent afterwards. `roots` holds the node
    // indices that Node returned for the templates.
    std::vector<uint8_t> Finish(const std::vector<int>& roots) {
        model_.buffers[0].data = std::move(bin_);
        // glTF allows no buffer of length zero. With no bytes written there is no view that refers
        // to it either.
        if (model_.buffers[0].data.empty()) model_.buffers.clear();
        tinygltf::Scene scene;
        scene.nodes = roots;
        model_.scenes.push_back(std::move(scene));
        model_.defaultScene = 0;
        std::ostringstream out;
        // The two flags turn pretty-printing off and the binary container on.
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&model_, out, false, true);
        const std::string bytes = std::move(out).str();
        return {bytes.begin(), bytes.end()};
    }

private:
    // Records only what differs from the defaults: an active, "Untagged" object on layer 0 gets an
    // empty value. The rest goes under one "crumple" key, apart from the extras of other tools.
    static tinygltf::Value extras(const SceneObject& object) {
        tinygltf::Value::Object own;
        if (!object.activeSelf()) own["active"] = tinygltf::Value(false);
        if (object.tag != "Untagged") own["tag"] = tinygltf::Value(object.tag);
        if (object.layer != 0) own["layer"] = tinygltf::Value(object.layer);
        if (own.empty()) return {};
        tinygltf::Value::Object extras;
        extras["crumple"] = tinygltf::Value(std::move(own));
        return tinygltf::Value(std::move(extras));
    }

    // A buffer view over `bytes` appended to the binary chunk, 4-byte aligned.
    int view(const void* data, size_t bytes, int target) {
        // Rounds the size up to a multiple of 4, with zero bytes as filler: 5 becomes 8, and 8
        // stays 8. glTF wants accessor data aligned to its component size, which is at most 4
        // here.
        bin_.resize((bin_.size() + 3) & ~size_t{3});
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = bin_.size();
        v.byteLength = bytes;
        v.target = target;
        const auto* p = static_cast<const uint8_t*>(data);
        bin_.insert(bin_.end(), p, p + bytes);
        model_.bufferViews.push_back(std::move(v));
        return int(model_.bufferViews.size() - 1);
    }

    int accessor(int view, size_t offset, size_t count, int componentType, int type) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.byteOffset = offset;
        a.count = count;
        a.componentType = componentType;
        a.type = type;
        model_.accessors.push_back(std::move(a));
        return int(model_.accessors.size() - 1);
    }

    // Copies the elements as they lie in memory, so T has to be nothing but packed floats that
    // match `type`, such as 12 bytes for a VEC3. The new accessor is the last in model_.accessors,
    // which geometry() relies on to add bounds.
    template <class T>
    int vertexAccessor(const std::vector<T>& values, int type) {
        const int v = view(values.data(), values.size() * sizeof(T), TINYGLTF_TARGET_ARRAY_BUFFER);
        return accessor(v, 0, values.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, type);
    }

    // What the sub-meshes of a mesh have in common: one set of vertex accessors by attribute name,
    // and the index accessors in sub-mesh order.
    struct Geometry {
        std::map<std::string, int> attributes;
        std::vector<int> indices;  // one accessor per sub-mesh
    };

    // The accessors of a mesh, written once however many nodes show it.
    const Geometry* geometry(const Mesh& mesh, std::string* error) {
        if (auto it = geometry_.find(&mesh); it != geometry_.end()) return &it->second;
        const size_t n = size_t(mesh.vertexCount());
        // Checked before anything is appended, so a refused mesh leaves no stray views or
        // accessors behind.
        for (int s = 0; s < mesh.subMeshCount(); ++s)
            if (mesh.GetSubMesh(s).indexCount <= 0) {
                if (error)
                    *error = "mesh \"" + mesh.name + "\" has a sub-mesh (" + std::to_string(s) +
                             ") without triangles";
                return nullptr;
            }

        Geometry g;
        std::vector<Vector3> positions(n);
        // Bounds come from the mirrored positions, since those are the values the file holds.
        Vector3 lo = gltf::Mirror(mesh.vertices()[0]), hi = lo;
        for (size_t i = 0; i < n; ++i) {
            positions[i] = gltf::Mirror(mesh.vertices()[i]);
            lo = glm::min(lo, positions[i]);
            hi = glm::max(hi, positions[i]);
        }
        g.attributes["POSITION"] = vertexAccessor(positions, TINYGLTF_TYPE_VEC3);
        // Has to follow the POSITION accessor directly, while that is still the last one. glTF
        // requires these bounds for positions.
        model_.accessors.back().minValues = {lo.x, lo.y, lo.z};
        model_.accessors.back().maxValues = {hi.x, hi.y, hi.z};
        // Normals, tangents and texture coordinates are written only if there is one per vertex,
        // because glTF wants equal counts for the attributes of a primitive. An array of another
        // length is left out.
        if (mesh.normals().size() == n) {
            std::vector<Vector3> normals(n);
            for (size_t i = 0; i < n; ++i)
                normals[i] = unitOr(gltf::Mirror(mesh.normals()[i]), {0, 1, 0});
            g.attributes["NORMAL"] = vertexAccessor(normals, TINYGLTF_TYPE_VEC3);
        }
        if (mesh.tangents().size() == n) {
            std::vector<Vector4> tangents(n);
            for (size_t i = 0; i < n; ++i) {
                const Vector4 t = gltf::MirrorTangent(mesh.tangents()[i]);
                // The w component is the handedness, for which glTF permits only 1 and -1; a zero
                // becomes 1.
                tangents[i] = Vector4(unitOr(Vector3(t), {1, 0, 0}), t.w < 0 ? -1.0f : 1.0f);
            }
            g.attributes["TANGENT"] = vertexAccessor(tangents, TINYGLTF_TYPE_VEC4);
        }
        if (mesh.uv().size() == n) {
            std::vector<Vector2> uv(n);
            for (size_t i = 0; i < n; ++i)
                uv[i] = gltf::FlipUV(mesh.uv()[i]);
            g.attributes["TEXCOORD_0"] = vertexAccessor(uv, TINYGLTF_TYPE_VEC2);
        }

        // 65535 restarts primitives in 16-bit lists, so 16 bits hold up to 65535 vertices.
        const bool narrow = n <= 65535;
        const std::vector<int>& source = mesh.triangles();
        std::vector<uint8_t> bytes(source.size() * (narrow ? 2 : 4));
        for (size_t t = 0; t + 2 < source.size(); t += 3) {
            // Mirroring turns a triangle's winding round, so its last two corners are swapped to
            // restore the front face: 0, 1, 2 is written as 0, 2, 1.
            const uint32_t tri[3] = {uint32_t(source[t]), uint32_t(source[t + 2]),
                                     uint32_t(source[t + 1])};
            for (size_t k = 0; k < 3; ++k) {
                if (narrow) {
                    const auto v = uint16_t(tri[k]);
                    std::memcpy(&bytes[(t + k) * 2], &v, 2);
                } else {
                    std::memcpy(&bytes[(t + k) * 4], &tri[k], 4);
                }
            }
        }
        // All sub-meshes share this one index view, and each accessor starts at its own offset in
        // it. An indexStart of 6 lies at byte 12 with 16-bit indices and at byte 24 with 32-bit
        // ones.
        const int v = view(bytes.data(), bytes.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        for (const SubMeshDescriptor& d : mesh.subMeshes())
            g.indices.push_back(accessor(v, size_t(d.indexStart) * (narrow ? 2 : 4),
                                         size_t(d.indexCount),
                                         narrow ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT
                                                : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                         TINYGLTF_TYPE_SCALAR));
        // The pointer stays good while further meshes are added, because std::map does not move
        // its elements on insertion.
        return &geometry_.emplace(&mesh, std::move(g)).first->second;
    }

    // One glTF mesh per mesh and list of materials.
    int mesh(const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
             std::string* error) {
        // One entry per sub-mesh, null where the renderer has no material. Materials past the
        // sub-meshes stay out of the key, so renderers that differ only there share a glTF mesh.
        std::vector<const Material*> key;
        for (int s = 0; s < mesh.subMeshCount(); ++s)
            key.push_back(size_t(s) < materials.size() ? materials[size_t(s)].get() : nullptr);
        if (auto it = meshes_.find({&mesh, key}); it != meshes_.end()) return it->second;
        // The same mesh with other materials gets a new glTF mesh, but its primitives point at the
        // accessors already written.
        const Geometry* g = geometry(mesh, error);
        if (!g) return -1;
        tinygltf::Mesh m;
        m.name = mesh.name;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            tinygltf::Primitive p;
            p.attributes = g->attributes;
            p.indices = g->indices[size_t(s)];
            p.mode = TINYGLTF_MODE_TRIANGLES;
            if (size_t(s) < materials.size() && materials[size_t(s)])
                p.material = material(materials[size_t(s)]);
            m.primitives.push_back(std::move(p));
        }
        model_.meshes.push_back(std::move(m));
        const int index = int(model_.meshes.size() - 1);
        meshes_.emplace(std::make_pair(&mesh, std::move(key)), index);
        return index;
    }

    // Expects a non-null material. The paint is recognised by address and not by name, so a
    // different material named "ColorAuto" is written as "ColorAuto 2" and cannot be mistaken for
    // it.
    int material(const std::shared_ptr<Material>& material) {
        if (auto it = materials_.find(material.get()); it != materials_.end()) return it->second;
        tinygltf::Material m;
        m.name = material.get() == paint_ ? kPaintName : material->name;
        if (material.get() != paint_ && m.name == kPaintName) m.name += " 2";  // not the paint
        const Color c = material->color();
        m.pbrMetallicRoughness.baseColorFactor = {clamp01(c.r), clamp01(c.g), clamp01(c.b),
                                                  clamp01(c.a)};
        m.pbrMetallicRoughness.metallicFactor = clamp01(material->GetFloat("_Metallic"));
        m.pbrMetallicRoughness.roughnessFactor =
            1.0 - double(clamp01(material->GetFloat("_Glossiness")));
        if (material->HasProperty("_EmissionColor")) {
            const Color e = material->GetColor("_EmissionColor");
            // glTF limits the emissive factor to 1 per channel, so brighter emission is cut: 2.5
            // becomes 1.
            m.emissiveFactor = {clamp01(e.r), clamp01(e.g), clamp01(e.b)};
        }
        // Without this the mode stays OPAQUE, in which glTF ignores alpha.
        if (c.a < 1) m.alphaMode = "BLEND";
        if (auto texture = material->mainTexture())
            m.pbrMetallicRoughness.baseColorTexture.index = this->texture(*texture);
        model_.materials.push_back(std::move(m));
        const int index = int(model_.materials.size() - 1);
        materials_.emplace(material.get(), index);
        return index;
    }

    // -1 for a texture without pixels (a render target).
    int texture(const Texture& texture) {
        if (auto it = textures_.find(&texture); it != textures_.end()) return it->second;
        // Also tinygltf's value for an unset index, so a material can take it as it is and simply
        // has no texture.
        int index = -1;
        const std::vector<uint8_t> png = ImageCodec::EncodePng(texture);
        if (!png.empty()) {
            tinygltf::Image image;
            image.name = texture.name;
            image.mimeType = "image/png";
            // Target 0, since PNG data is neither vertex nor index data.
            image.bufferView = view(png.data(), png.size(), 0);
            model_.images.push_back(std::move(image));
            tinygltf::Texture t;
            t.name = texture.name;
            t.source = int(model_.images.size() - 1);
            model_.textures.push_back(std::move(t));
            index = int(model_.textures.size() - 1);
        }
        // A failed encoding is remembered as well, so it is not tried again for the next material.
        textures_.emplace(&texture, index);
        return index;
    }

    const Material* paint_;
    tinygltf::Model model_;
    std::vector<uint8_t> bin_;
    std::map<const Material*, int> materials_;
    std::map<const Texture*, int> textures_;
    std::map<const Mesh*, Geometry> geometry_;
    std::map<std::pair<const Mesh*, std::vector<const Material*>>, int> meshes_;
};

}  // namespace

// Each call starts from an empty Writer, so calls do not affect one another. The first failure
// ends the run without partial output; when Node fails, geometry() has already filled in *error.
std::optional<std::vector<uint8_t>> BundleWriter::Write(std::string* error) const {
    Writer writer(paint);
    std::vector<int> roots;
    for (const BundleTemplate& t : templates) {
        if (!t.root || t.name.empty()) {
            if (error) *error = "a template without " + std::string(t.root ? "a name" : "objects");
            return std::nullopt;
        }
        // The root node is named after the template and not after its object; the objects below
        // keep their own names.
        const int root = writer.Node(*t.root, t.name + ".prefab", error);
        if (root < 0) return std::nullopt;
        roots.push_back(root);
    }
    return writer.Finish(roots);
}

}  // namespace engine
