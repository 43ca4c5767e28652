#pragma once
// Triangle mesh asset: positions, normals, tangents, uvs, one index list with sub-mesh
// ranges, and bounds. Shared by std::shared_ptr; a copy is a new mesh with its own id.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace engine {

struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    friend bool operator==(const SubMeshDescriptor&, const SubMeshDescriptor&) = default;
};

class Mesh {
public:
    std::string name;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Identity: unique for every mesh made in this process, never reused.
    uint64_t id() const { return id_; }
    // Bumped by every change of positions or indices.
    uint64_t version() const { return version_; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetTangents(std::vector<Vector4> t);
    void SetUVs(std::vector<Vector2> uv);

    // All sub-meshes' indices, in sub-mesh order.
    const std::vector<int>& triangles() const { return indices_; }
    // One sub-mesh holding all of `indices`; throws std::invalid_argument when an index is
    // out of range or the count is not a multiple of 3.
    void SetTriangles(std::vector<int> indices);
    // Replaces one sub-mesh's indices, keeping the others.
    void SetTriangles(std::vector<int> indices, int subMesh);
    std::vector<int> GetTriangles(int subMesh) const;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const SubMeshDescriptor& GetSubMesh(int index) const;
    const std::vector<SubMeshDescriptor>& subMeshes() const { return subMeshes_; }
    // The whole index list and its sub-mesh ranges at once, checked as SetTriangles.
    void SetIndices(std::vector<int> indices, std::vector<SubMeshDescriptor> subMeshes);

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();   // area-weighted face normals per vertex
    void RecalculateTangents();  // from uvs; (1,0,0,1) where there are none
    void Clear();

private:
    void Check(const std::vector<int>& indices) const;
    void Touch() { ++version_; }

    uint64_t id_;
    uint64_t version_ = 0;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<int> indices_;
    std::vector<SubMeshDescriptor> subMeshes_;
    Bounds bounds_;
};

}  // namespace engine
