/*
 * Builds engine meshes from glTF primitives in two stages. Plan runs layout on every mesh, which
 * groups primitives by vertex accessors, opens the position and index accessors and adds up sizes;
 * Read then copies the data by following the stored Layout. The Layout's key, a list of accessor
 * numbers, ties the stages together: Plan counts equal keys once and Read builds them once through
 * the cache. The append helpers do the change of space while copying, so vertices, texture
 * coordinates and winding are converted in the same step as they are read.
 */
#include "platform/net/GltfMeshReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/net/Gltf.h"
#include "platform/net/GltfSpace.h"

namespace engine {
namespace {

// Gives -1 for an absent attribute, the value that layout and Read test for.
int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// The elements of `e` appended to out as they are: one copy when they are packed
// tightly and aligned for V (the usual case), else element by element.
template <class V>
void append(const GltfAccessor& e, std::vector<V>& out) {
    static_assert(std::is_trivially_copyable_v<V>);
    // Reading through a V pointer is valid only at an address aligned for V; otherwise the memcpy
    // below moves the bytes, stepping by the accessor's stride, which also skips interleaved data.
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
void appendMirrored(const GltfAccessor& e, std::vector<V>& out) {
    // Remembers where the new elements start, since those before it belong to earlier groups and
    // are already mirrored.
    const size_t first = out.size();
    append(e, out);
    for (size_t i = first; i < out.size(); ++i)
        out[i].x = -out[i].x;
}

BundleFailure appendUV(const GltfAccessor& e, std::vector<Vector2>& out) {
    switch (e.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            const size_t first = out.size();
            append(e, out);
            for (size_t i = first; i < out.size(); ++i)
                out[i] = gltf::FlipUV(out[i]);
            return {};
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Integer coordinates count only when marked as normalized; others fall through to the
            // failure.
            if (!e.normalized) break;
            // The full range maps to 0..1 before the flip: a stored v of 51 is 51 / 255 = 0.2 and
            // becomes 0.8.
            for (size_t i = 0; i < e.count; ++i)
                out.push_back(
                    gltf::FlipUV({e.Read<uint8_t>(i, 0) / 255.0f, e.Read<uint8_t>(i, 1) / 255.0f}));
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
    // The reason starts in mid-sentence because Read puts the mesh's name in front of it;
    // appendIndices does the same.
    return Damaged("'s texture coordinates are of a kind glTF does not allow");
}

// Indices of one primitive appended to out, offset by `base` and turned to the engine's
// winding; false when one of them lies past the primitive's vertices. One pass widens,
// checks (the highest, kept without branches), offsets and swaps each triangle's last two.
template <class T>
bool appendIndicesOf(const GltfAccessor& e, size_t vertexCount, int base, std::vector<int>& out) {
    // Values are written before the check is known, so on false `out` holds bad indices and must
    // be thrown away, as Read does by returning.
    const size_t first = out.size();
    out.resize(first + e.count);
    int* to = out.data() + first;
    uint32_t highest = 0;
    const auto put = [&](size_t i, T value) {
        // The highest value is taken before `base` is added, because an index counts from the
        // start of its own group.
        highest = std::max(highest, uint32_t(value));
        to[i] = int(value) + base;
    };
    // With 7 indices, 6 form whole triangles and one is copied unswapped. layout lets only
    // multiples of three through, so from Read the tail is empty.
    const size_t whole = e.count - e.count % 3;
    if (e.stride == sizeof(T) && reinterpret_cast<uintptr_t>(e.data) % alignof(T) == 0) {
        const auto* from = reinterpret_cast<const T*>(e.data);
        for (size_t t = 0; t < whole; t += 3) {
            // With base 4, the triangle 0, 1, 2 is written as 4, 6, 5.
            put(t, from[t]);
            put(t + 1, from[t + 2]);
            put(t + 2, from[t + 1]);
        }
        for (size_t i = whole; i < e.count; ++i)
            put(i, from[i]);
    } else {
        for (size_t t = 0; t < whole; t += 3) {
            put(t, e.Read<T>(t));
            put(t + 1, e.Read<T>(t + 2));
            put(t + 2, e.Read<T>(t + 1));
        }
        for (size_t i = whole; i < e.count; ++i)
            put(i, e.Read<T>(i));
    }
    return highest < vertexCount;
}

BundleFailure appendIndices(const GltfAccessor& e, size_t vertexCount, int base,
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
            return Damaged("'s indices are of a kind glTF does not allow");
    }
    if (!ok) return Damaged(" has an index past its vertices");
    return {};
}

}  // namespace

BundleFailure GltfMeshReader::Plan(uint64_t& bytes) {
    // Keyed like Read's cache, so a mesh is counted exactly when it will be built: two glTF meshes
    // with the same accessors are charged once.
    std::map<std::vector<int>, uint64_t> distinct;
    layouts_.resize(model_.meshes.size());
    for (size_t i = 0; i < model_.meshes.size(); ++i) {
        // layout appends to the lists and adds to the counts of the Layout it gets, so each one
        // must start out empty.
        if (auto f = layout(int(i), layouts_[i])) return f;
        distinct.emplace(layouts_[i].key, layouts_[i].bytes);
    }
    bytes = 0;
    for (const auto& [key, b] : distinct)
        bytes += b;
    return {};
}

BundleFailure GltfMeshReader::Read(int index, std::shared_ptr<Mesh>& out) {
    // Needs a successful Plan and an index within the model's meshes; neither is checked here.
    const Layout& l = layouts_[size_t(index)];
    // A shared mesh keeps the name of the first glTF mesh that was read with this key.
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
        // Normals are copied only when every group has them. If one lacks them, all are
        // recalculated below, since a partly filled array would no longer line up with the
        // vertices. Tangents follow the same rule but are left empty instead.
        if (l.allNormals) {
            GltfAccessor e;
            if (auto f = sameCount(l.groups[g].normal, TINYGLTF_TYPE_VEC3, n, e)) return f;
            if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
                return Damaged(name + "'s normals are not floats");
            appendMirrored(e, normals);
        }
        if (l.allTangents) {
            GltfAccessor e;
            if (auto f = sameCount(l.groups[g].tangent, TINYGLTF_TYPE_VEC4, n, e)) return f;
            if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
                return Damaged(name + "'s tangents are not floats");
            appendMirrored(e, tangents);
        }
        if (l.groups[g].uv >= 0) {
            GltfAccessor e;
            if (auto f = sameCount(l.groups[g].uv, TINYGLTF_TYPE_VEC2, n, e)) return f;
            if (auto f = appendUV(e, uv)) return {f.kind, name + f.reason};
        } else if (l.anyUV) {
            // Zeros keep later groups aligned: if a group of 4 vertices has no coordinates and the
            // next has some, the latter must start at element 4.
            uv.resize(uv.size() + n, Vector2{0, 0});
        }
    }

    std::vector<int> indices;
    indices.reserve(l.indexCount);
    std::vector<SubMeshDescriptor> subMeshes(m.primitives.size());
    for (size_t i = 0; i < m.primitives.size(); ++i) {
        const size_t g = l.groupOf[i];
        // The limit for this primitive's indices is its group's vertex count, not that of the
        // whole mesh.
        const size_t n = l.positions[g].count;
        const size_t at = indices.size();
        if (l.indexLists[i].data) {
            if (auto f = appendIndices(l.indexLists[i], n, int(l.base[g]), indices))
                return {f.kind, name + f.reason};
        } else {
            // Without an index list the vertices are taken in threes. layout has made sure that
            // the count divides by three, so v + 2 stays inside the group. For a base of 8 and t =
            // 3 this adds 11, 13, 12.
            for (size_t t = 0; t < n; t += 3) {
                const int v = int(l.base[g] + t);
                indices.insert(indices.end(), {v, v + 2, v + 1});
            }
        }
        // Start and count are measured on the joined list, so sub-meshes follow one another
        // without gaps.
        subMeshes[i].indexStart = int(at);
        subMeshes[i].indexCount = int(indices.size() - at);
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->name = m.name.empty() ? name : m.name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    // Vertices and triangles are set before the normals, because recalculating normals needs both.
    mesh->SetIndices(std::move(indices), std::move(subMeshes));
    if (l.allNormals)
        mesh->SetNormals(std::move(normals));
    else
        mesh->RecalculateNormals();
    mesh->SetTangents(std::move(tangents));
    // Reached only when every step has worked, so the cache never holds a half-built mesh.
    cache_.emplace(l.key, mesh);
    out = std::move(mesh);
    return {};
}

BundleFailure GltfMeshReader::layout(int index, Layout& l) const {
    const tinygltf::Mesh& m = model_.meshes[size_t(index)];
    const std::string name = "mesh " + std::to_string(index);
    if (m.primitives.empty()) return Damaged(name + " has no primitives");
    for (const tinygltf::Primitive& p : m.primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES)
            return {BundleError::Unsupported, name + " has primitives other than triangles"};
        Attributes a{attribute(p, "POSITION"), attribute(p, "NORMAL"), attribute(p, "TANGENT"),
                     attribute(p, "TEXCOORD_0")};
        if (a.position < 0) return Damaged(name + " has a primitive without positions");
        // When no equal group exists, find returns the end, whose distance is the index that the
        // new group gets on the next line. Primitives with the same four accessors thus share one
        // copy of the vertices.
        auto g = std::find(l.groups.begin(), l.groups.end(), a);
        l.groupOf.push_back(size_t(g - l.groups.begin()));
        if (g == l.groups.end()) l.groups.push_back(a);
        // Five numbers per primitive, with -1 for what is absent: position 0, normal 1, no
        // tangent, uv 2 and indices 3 give 0, 1, -1, 2, 3. Materials are left out, so meshes that
        // differ only in them have equal keys.
        l.key.insert(l.key.end(), {a.position, a.normal, a.tangent, a.uv, p.indices});
    }
    l.positions.resize(l.groups.size());
    for (size_t g = 0; g < l.groups.size(); ++g) {
        if (auto f = GltfAccessor::Open(model_, l.groups[g].position, TINYGLTF_TYPE_VEC3,
                                        l.positions[g]))
            return f;
        if (l.positions[g].componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            return Damaged(name + "'s positions are not floats");
        // The base is the count before this group is added: groups of 4 and 6 vertices get bases 0
        // and 4, with 10 in total.
        l.base.push_back(l.vertexCount);
        l.vertexCount += l.positions[g].count;
        l.allNormals = l.allNormals && l.groups[g].normal >= 0;
        l.allTangents = l.allTangents && l.groups[g].tangent >= 0;
        l.anyUV = l.anyUV || l.groups[g].uv >= 0;
    }
    // Index lists, checked before anything is sized by them.
    l.indexLists.resize(m.primitives.size());
    for (size_t i = 0; i < m.primitives.size(); ++i) {
        // A primitive without indices uses its vertices in order, so their count takes the place
        // of the index count.
        size_t count = l.positions[l.groupOf[i]].count;
        if (m.primitives[i].indices >= 0) {
            if (auto f = GltfAccessor::Open(model_, m.primitives[i].indices, TINYGLTF_TYPE_SCALAR,
                                            l.indexLists[i]))
                return f;
            count = l.indexLists[i].count;
        }
        if (count % 3 != 0) return Damaged(name + " has a partial triangle");
        l.indexCount += count;
    }
    // The engine mesh counts in int. This limit is what makes the casts of bases, starts and
    // counts in Read fit.
    if (l.vertexCount > size_t(INT32_MAX) || l.indexCount > size_t(INT32_MAX))
        return {BundleError::Unsupported, name + " has more vertices or indices than a mesh holds"};
    // Charges every attribute even if the file lacks it, since normals are recalculated when
    // missing; for tangents and coordinates the sum may be too high. With vectors of 12, 16 and 8
    // bytes a vertex costs 48, so 4 vertices and 6 indices come to 192 + 24 = 216 bytes.
    l.bytes = uint64_t(l.vertexCount) * (sizeof(Vector3) * 2 + sizeof(Vector4) + sizeof(Vector2)) +
              uint64_t(l.indexCount) * sizeof(int);
    return {};
}

// Opens a vertex attribute and demands as many elements as the group has positions, because the
// arrays are matched by position and a short one would shift all later groups.
BundleFailure GltfMeshReader::sameCount(int accessor, int type, size_t count,
                                        GltfAccessor& e) const {
    if (auto f = GltfAccessor::Open(model_, accessor, type, e)) return f;
    if (e.count != count)
        return Damaged("accessor " + std::to_string(accessor) +
                       " does not match its primitive's vertex count");
    return {};
}

}  // namespace engine
