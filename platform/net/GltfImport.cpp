#include "platform/net/GltfImport.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>

#include "platform/net/GlbContainer.h"
#include "platform/net/Gltf.h"
#include "platform/net/GltfSpace.h"
#include "platform/net/ImageCodec.h"

namespace engine {
namespace {

BundleFailure damaged(std::string reason) {
    return {BundleError::Damaged, std::move(reason)};
}

// What the decoded assets may still take.
struct Budget {
    uint64_t left = GltfImport::kMaxDecodedBytes;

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
    auto texture = ImageCodec::Decode({bytes, size_t(std::max(size, 0))}, image->mimeType, &failure,
                                      maxPixels);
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

// ---- accessors -----------------------------------------------------------------------

int componentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

int componentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

// The elements of one accessor, every one of them inside its buffer view and buffer.
struct Elements {
    const uint8_t* data = nullptr;  // the first element
    size_t count = 0;
    size_t stride = 0;
    int componentType = 0;
    bool normalized = false;

    template <class T>
    T Read(size_t i, int component = 0) const {
        T v;
        std::memcpy(&v, data + i * stride + size_t(component) * sizeof(T), sizeof(T));
        return v;
    }
};

BundleFailure elements(const tinygltf::Model& model, int index, int type, Elements& out) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || size_t(index) >= model.accessors.size()) return damaged(name + " is missing");
    const tinygltf::Accessor& a = model.accessors[size_t(index)];
    if (a.sparse.isSparse) return {BundleError::Unsupported, name + " is sparse"};
    if (a.type != type) return damaged(name + " has the wrong type");
    const int size = componentSize(a.componentType);
    if (size == 0) return damaged(name + " has an unknown component type");
    if (a.count == 0) return damaged(name + " is empty");
    if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size())
        return damaged(name + " has no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
        return damaged(name + "'s buffer view has no buffer");
    const std::vector<unsigned char>& buffer = model.buffers[size_t(view.buffer)].data;
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        return damaged(name + "'s buffer view lies outside its buffer");
    const size_t elementSize = size_t(size) * size_t(componentCount(type));
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize) return damaged(name + "'s elements overlap");
    if (a.byteOffset > view.byteLength || view.byteLength - a.byteOffset < elementSize ||
        (a.count - 1) > (view.byteLength - a.byteOffset - elementSize) / stride)
        return damaged(name + " reads past its buffer view");
    out.data = buffer.data() + view.byteOffset + a.byteOffset;
    out.count = a.count;
    out.stride = stride;
    out.componentType = a.componentType;
    out.normalized = a.normalized;
    return {};
}

// ---- meshes --------------------------------------------------------------------------

struct Attributes {
    int position = -1, normal = -1, tangent = -1, uv = -1;
    friend bool operator==(const Attributes&, const Attributes&) = default;
};

int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

class MeshReader {
public:
    explicit MeshReader(const tinygltf::Model& model) : model_(model) {}

    // Checks how every glTF mesh is laid out and sums what the engine meshes will take
    // (each set of accessors counted once), before any of them is made.
    BundleFailure Plan(uint64_t& bytes) {
        std::map<std::vector<int>, uint64_t> distinct;
        layouts_.resize(model_.meshes.size());
        for (size_t i = 0; i < model_.meshes.size(); ++i) {
            if (auto f = layout(int(i), layouts_[i])) return f;
            distinct.emplace(layouts_[i].key, layouts_[i].bytes);
        }
        bytes = 0;
        for (const auto& [key, b] : distinct)
            bytes += b;
        return {};
    }

    // The engine mesh of glTF mesh `index`, once planned; primitives with the same vertex
    // accessors share vertices, and glTF meshes made of the same accessors share one mesh.
    BundleFailure Read(int index, std::shared_ptr<Mesh>& out) {
        const Layout& l = layouts_[size_t(index)];
        if (auto known = cache_.find(l.key); known != cache_.end()) {
            out = known->second;
            return {};
        }
        const tinygltf::Mesh& m = model_.meshes[size_t(index)];
        const std::string name = "mesh " + std::to_string(index);
        // Each group's vertices are appended in turn, so group g starts at l.base[g].
        std::vector<Vector3> vertices, normals;
        std::vector<Vector4> tangents;
        std::vector<Vector2> uv;
        vertices.reserve(l.vertexCount);
        normals.reserve(l.allNormals ? l.vertexCount : 0);
        tangents.reserve(l.allTangents ? l.vertexCount : 0);
        uv.reserve(l.anyUV ? l.vertexCount : 0);
        for (size_t g = 0; g < l.groups.size(); ++g) {
            const size_t n = l.positions[g].count;
            appendMirrored(l.positions[g], vertices);
            if (l.allNormals) {
                Elements e;
                if (auto f = sameCount(l.groups[g].normal, TINYGLTF_TYPE_VEC3, n, e)) return f;
                if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
                    return damaged(name + "'s normals are not floats");
                appendMirrored(e, normals);
            }
            if (l.allTangents) {
                Elements e;
                if (auto f = sameCount(l.groups[g].tangent, TINYGLTF_TYPE_VEC4, n, e)) return f;
                if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
                    return damaged(name + "'s tangents are not floats");
                appendMirrored(e, tangents);
            }
            if (l.groups[g].uv >= 0) {
                Elements e;
                if (auto f = sameCount(l.groups[g].uv, TINYGLTF_TYPE_VEC2, n, e)) return f;
                if (auto f = appendUV(e, uv)) return {f.kind, name + f.reason};
            } else if (l.anyUV) {
                uv.resize(uv.size() + n, Vector2{0, 0});
            }
        }

        std::vector<int> indices;
        indices.reserve(l.indexCount);
        std::vector<SubMeshDescriptor> subMeshes(m.primitives.size());
        for (size_t i = 0; i < m.primitives.size(); ++i) {
            const size_t g = l.groupOf[i];
            const size_t n = l.positions[g].count;
            const size_t at = indices.size();
            if (l.indexLists[i].data) {
                if (auto f = appendIndices(l.indexLists[i], n, int(l.base[g]), indices))
                    return {f.kind, name + f.reason};
            } else {
                for (size_t t = 0; t < n; t += 3) {
                    const int v = int(l.base[g] + t);
                    indices.insert(indices.end(), {v, v + 2, v + 1});
                }
            }
            subMeshes[i].indexStart = int(at);
            subMeshes[i].indexCount = int(indices.size() - at);
        }

        auto mesh = std::make_shared<Mesh>();
        mesh->name = m.name.empty() ? name : m.name;
        mesh->SetVertices(std::move(vertices));
        mesh->SetUVs(std::move(uv));
        mesh->SetIndices(std::move(indices), std::move(subMeshes));
        if (l.allNormals)
            mesh->SetNormals(std::move(normals));
        else
            mesh->RecalculateNormals();
        mesh->SetTangents(std::move(tangents));
        cache_.emplace(l.key, mesh);
        out = std::move(mesh);
        return {};
    }

private:
    // How one glTF mesh becomes one engine mesh: its primitives grouped by vertex
    // accessors, the groups' vertices one after the other, and its index lists.
    struct Layout {
        std::vector<int> key;  // every accessor of every primitive
        std::vector<Attributes> groups;
        std::vector<size_t> groupOf;  // by primitive
        std::vector<Elements> positions, indexLists;
        std::vector<size_t> base;  // first vertex of each group
        size_t vertexCount = 0, indexCount = 0;
        bool allNormals = true, allTangents = true, anyUV = false;
        uint64_t bytes = 0;
    };

    BundleFailure layout(int index, Layout& l) const {
        const tinygltf::Mesh& m = model_.meshes[size_t(index)];
        const std::string name = "mesh " + std::to_string(index);
        if (m.primitives.empty()) return damaged(name + " has no primitives");
        for (const tinygltf::Primitive& p : m.primitives) {
            if (p.mode != TINYGLTF_MODE_TRIANGLES)
                return {BundleError::Unsupported, name + " has primitives other than triangles"};
            Attributes a{attribute(p, "POSITION"), attribute(p, "NORMAL"), attribute(p, "TANGENT"),
                         attribute(p, "TEXCOORD_0")};
            if (a.position < 0) return damaged(name + " has a primitive without positions");
            auto g = std::find(l.groups.begin(), l.groups.end(), a);
            l.groupOf.push_back(size_t(g - l.groups.begin()));
            if (g == l.groups.end()) l.groups.push_back(a);
            l.key.insert(l.key.end(), {a.position, a.normal, a.tangent, a.uv, p.indices});
        }
        l.positions.resize(l.groups.size());
        for (size_t g = 0; g < l.groups.size(); ++g) {
            if (auto f = elements(model_, l.groups[g].position, TINYGLTF_TYPE_VEC3, l.positions[g]))
                return f;
            if (l.positions[g].componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
                return damaged(name + "'s positions are not floats");
            l.base.push_back(l.vertexCount);
            l.vertexCount += l.positions[g].count;
            l.allNormals = l.allNormals && l.groups[g].normal >= 0;
            l.allTangents = l.allTangents && l.groups[g].tangent >= 0;
            l.anyUV = l.anyUV || l.groups[g].uv >= 0;
        }
        // Index lists, checked before anything is sized by them.
        l.indexLists.resize(m.primitives.size());
        for (size_t i = 0; i < m.primitives.size(); ++i) {
            size_t count = l.positions[l.groupOf[i]].count;
            if (m.primitives[i].indices >= 0) {
                if (auto f = elements(model_, m.primitives[i].indices, TINYGLTF_TYPE_SCALAR,
                                      l.indexLists[i]))
                    return f;
                count = l.indexLists[i].count;
            }
            if (count % 3 != 0) return damaged(name + " has a partial triangle");
            l.indexCount += count;
        }
        if (l.vertexCount > size_t(INT32_MAX) || l.indexCount > size_t(INT32_MAX))
            return Budget::Exceeded();
        l.bytes =
            uint64_t(l.vertexCount) * (sizeof(Vector3) * 2 + sizeof(Vector4) + sizeof(Vector2)) +
            uint64_t(l.indexCount) * sizeof(int);
        return {};
    }

private:
    BundleFailure sameCount(int accessor, int type, size_t count, Elements& e) const {
        if (auto f = elements(model_, accessor, type, e)) return f;
        if (e.count != count)
            return damaged("accessor " + std::to_string(accessor) +
                           " does not match its primitive's vertex count");
        return {};
    }

    // The elements of `e` appended to out as they are: one copy when they are packed
    // tightly and aligned for V (the usual case), else element by element.
    template <class V>
    static void append(const Elements& e, std::vector<V>& out) {
        static_assert(std::is_trivially_copyable_v<V>);
        if (e.stride == sizeof(V) && reinterpret_cast<uintptr_t>(e.data) % alignof(V) == 0) {
            const auto* first = reinterpret_cast<const V*>(e.data);
            out.insert(out.end(), first, first + e.count);
            return;
        }
        for (size_t i = 0; i < e.count; ++i) {
            V v;
            std::memcpy(&v, e.data + i * e.stride, sizeof(V));
            out.push_back(v);
        }
    }

    // Points, directions and tangents, appended and mirrored into the engine's space: x
    // negated (gltf::Mirror, gltf::MirrorTangent), here in place, which is cheaper than
    // rewriting whole elements.
    template <class V>
    static void appendMirrored(const Elements& e, std::vector<V>& out) {
        const size_t first = out.size();
        append(e, out);
        for (size_t i = first; i < out.size(); ++i)
            out[i].x = -out[i].x;
    }

    static BundleFailure appendUV(const Elements& e, std::vector<Vector2>& out) {
        switch (e.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                const size_t first = out.size();
                append(e, out);
                for (size_t i = first; i < out.size(); ++i)
                    out[i] = gltf::FlipUV(out[i]);
                return {};
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                if (!e.normalized) break;
                for (size_t i = 0; i < e.count; ++i)
                    out.push_back(gltf::FlipUV(
                        {e.Read<uint8_t>(i, 0) / 255.0f, e.Read<uint8_t>(i, 1) / 255.0f}));
                return {};
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                if (!e.normalized) break;
                for (size_t i = 0; i < e.count; ++i)
                    out.push_back(gltf::FlipUV(
                        {e.Read<uint16_t>(i, 0) / 65535.0f, e.Read<uint16_t>(i, 1) / 65535.0f}));
                return {};
            default:
                break;
        }
        return damaged("'s texture coordinates are of a kind glTF does not allow");
    }

    // Indices of one primitive appended to out, offset by `base` and turned to the
    // engine's winding; false when one of them lies past the primitive's vertices. They are
    // widened in one copy, then checked (the highest, kept without branches) and offset in
    // one plain pass, so that both compile to vector code.
    template <class T>
    static bool appendIndicesOf(const Elements& e, size_t vertexCount, int base,
                                std::vector<int>& out) {
        const size_t first = out.size();
        if (e.stride == sizeof(T) && reinterpret_cast<uintptr_t>(e.data) % alignof(T) == 0) {
            const auto* from = reinterpret_cast<const T*>(e.data);
            out.insert(out.end(), from, from + e.count);
        } else {
            for (size_t i = 0; i < e.count; ++i)
                out.push_back(int(e.Read<T>(i)));
        }
        int* p = out.data() + first;
        const size_t count = out.size() - first;
        uint32_t highest = 0;
        for (size_t i = 0; i < count; ++i) {
            highest = std::max(highest, uint32_t(p[i]));
            p[i] += base;
        }
        for (size_t t = 0; t + 2 < count; t += 3)
            std::swap(p[t + 1], p[t + 2]);
        return highest < vertexCount;
    }

    static BundleFailure appendIndices(const Elements& e, size_t vertexCount, int base,
                                       std::vector<int>& out) {
        bool ok = false;
        switch (e.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                ok = appendIndicesOf<uint8_t>(e, vertexCount, base, out);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                ok = appendIndicesOf<uint16_t>(e, vertexCount, base, out);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                ok = appendIndicesOf<uint32_t>(e, vertexCount, base, out);
                break;
            default:
                return damaged("'s indices are of a kind glTF does not allow");
        }
        if (!ok) return damaged(" has an index past its vertices");
        return {};
    }

    const tinygltf::Model& model_;
    std::vector<Layout> layouts_;  // by glTF mesh
    std::map<std::vector<int>, std::shared_ptr<Mesh>> cache_;
};

// ---- materials -----------------------------------------------------------------------

BundleFailure readMaterial(const tinygltf::Model& model, size_t index,
                           const std::vector<std::shared_ptr<Texture>>& images,
                           std::shared_ptr<Material>& out) {
    const tinygltf::Material& m = model.materials[index];
    const std::string name = "material " + std::to_string(index);
    const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() != 4) return damaged(name + " has a malformed base colour");
    if (!m.emissiveFactor.empty() && m.emissiveFactor.size() != 3)
        return damaged(name + " has a malformed emission colour");

    auto material = std::make_shared<Material>(m.name.empty() ? name : m.name);
    const auto& c = pbr.baseColorFactor;
    material->SetColor(Color(float(c[0]), float(c[1]), float(c[2]), float(c[3])));
    material->SetFloat("_Metallic", float(pbr.metallicFactor));
    material->SetFloat("_Glossiness", float(1.0 - pbr.roughnessFactor));
    if (const auto& e = m.emissiveFactor; !e.empty() && (e[0] != 0 || e[1] != 0 || e[2] != 0))
        material->SetColor("_EmissionColor", Color(float(e[0]), float(e[1]), float(e[2]), 1));
    if (const int t = pbr.baseColorTexture.index; t >= 0) {
        if (size_t(t) >= model.textures.size()) return damaged(name + "'s texture is missing");
        const int source = model.textures[size_t(t)].source;
        if (source >= 0) {
            if (size_t(source) >= images.size() || !images[size_t(source)])
                return damaged(name + "'s texture has no image");
            material->SetMainTexture(images[size_t(source)]);
        }
    }
    out = std::move(material);
    return {};
}

// ---- nodes ---------------------------------------------------------------------------

BundleFailure readPlacement(const tinygltf::Node& n, const std::string& name, BundleNode& out) {
    if (n.matrix.size() == 16) {
        Matrix4x4 m;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                const float v = float(n.matrix[size_t(col * 4 + row)]);
                m[col][row] = (row == 0) != (col == 0) ? -v : v;  // x mirrored on both sides
            }
        out.position = Vector3(m[3]);
        glm::mat3 r(m);
        Vector3 s{glm::length(r[0]), glm::length(r[1]), glm::length(r[2])};
        if (glm::determinant(r) < 0) s.x = -s.x;
        out.scale = s;
        if (s.x != 0 && s.y != 0 && s.z != 0)
            out.rotation =
                glm::normalize(glm::quat_cast(glm::mat3(r[0] / s.x, r[1] / s.y, r[2] / s.z)));
        return {};
    }
    if (!n.matrix.empty() || (n.translation.size() != 0 && n.translation.size() != 3) ||
        (n.rotation.size() != 0 && n.rotation.size() != 4) ||
        (n.scale.size() != 0 && n.scale.size() != 3))
        return damaged(name + " has a malformed placement");
    if (n.translation.size() == 3)
        out.position = gltf::Mirror(
            {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])});
    if (n.rotation.size() == 4) {
        const Quaternion q(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                           float(n.rotation[2]));
        const float length = glm::length(q);
        if (length > 0) out.rotation = gltf::MirrorRotation(q / length);
    }
    if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    return {};
}

// What the engine keeps of a scene object that glTF has no word for.
void readExtras(const tinygltf::Value& extras, BundleNode& out) {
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
                return damaged("node " + std::to_string(i) + " has a child that is not a node");
            if (parent[size_t(c)] >= 0)
                return damaged("node " + std::to_string(c) + " has two parents");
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
    for (size_t k = 0; k < order.size(); ++k)
        for (int c : model.nodes[order[k]].children) {
            depth[size_t(c)] = depth[order[k]] + 1;
            if (depth[size_t(c)] > GltfImport::kMaxNodeDepth)
                return {BundleError::Unsupported, "its nodes nest deeper than " +
                                                      std::to_string(GltfImport::kMaxNodeDepth) +
                                                      " levels"};
            order.push_back(size_t(c));
        }
    if (order.size() != count) return damaged("its nodes form a loop");

    out.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const tinygltf::Node& n = model.nodes[i];
        BundleNode& node = out.nodes[i];
        node.name = n.name.empty() ? "node " + std::to_string(i) : n.name;
        if (auto f = readPlacement(n, "node " + std::to_string(i), node)) return f;
        if (n.mesh >= 0 && size_t(n.mesh) >= model.meshes.size())
            return damaged("node " + std::to_string(i) + " has a mesh that is missing");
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
    for (size_t i = 0; i < model.materials.size(); ++i) {
        std::shared_ptr<Material> material;
        if (auto f = readMaterial(model, i, images, material)) return f;
        out.materials.push_back(std::move(material));
    }
    std::shared_ptr<Material> fallback;  // glTF's default material, for primitives without one

    MeshReader meshes(model);
    uint64_t meshBytes = 0;
    if (auto f = meshes.Plan(meshBytes)) return f;
    if (!budget.Take(meshBytes)) return Budget::Exceeded();
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        BundleMesh entry;
        if (auto f = meshes.Read(int(i), entry.mesh)) return f;
        for (const tinygltf::Primitive& p : model.meshes[i].primitives) {
            if (p.material >= 0 && size_t(p.material) >= out.materials.size())
                return damaged("mesh " + std::to_string(i) + " has a material that is missing");
            if (p.material >= 0) {
                entry.materials.push_back(out.materials[size_t(p.material)]);
                continue;
            }
            if (!fallback) {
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
            return damaged("tinygltf cannot read it (" + error + ")");
        }
        if (auto f = convert(model, std::move(images.textures), budget, contents)) return f;
    } catch (const std::exception& e) {
        return damaged(std::string("it cannot be read (") + e.what() + ")");
    }
    out = std::move(contents);
    return {};
}

}  // namespace engine
