#pragma once
// Mesh asset: positions, normals, tangents, uvs, one index list with sub-mesh ranges, and
// bounds. Shared by std::shared_ptr; a copy is a new mesh with its own id.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace engine {

class MeshShading;
struct ShadingInput;

// How a sub-mesh's indices make primitives.
enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

// One sub-mesh: a range of the mesh's index list, drawn with one material, its indices
// counted from baseVertex. Setting it works the last three out: the first and the number of
// vertices its indices span, and the box of those vertices.
struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;
    int baseVertex = 0;
    int firstVertex = 0;
    int vertexCount = 0;
    Bounds bounds;

    SubMeshDescriptor() = default;
    SubMeshDescriptor(int indexStart, int indexCount,
                      MeshTopology topology = MeshTopology::Triangles, int baseVertex = 0)
        : indexStart(indexStart),
          indexCount(indexCount),
          topology(topology),
          baseVertex(baseVertex) {}
    friend bool operator==(const SubMeshDescriptor&, const SubMeshDescriptor&) = default;
};

class Mesh {
public:
    std::string name;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    // Identity: unique for every mesh made in this process, never reused.
    uint64_t id() const { return id_; }
    // Bumped by every change of positions or indices.
    uint64_t version() const { return version_; }
    // Bumped by every change of one kind of data, so a copy on the GPU refreshes only
    // what changed (a dent rewrites positions and normals, nothing else).
    struct Versions {
        uint64_t vertices = 0, normals = 0, uv = 0, indices = 0;
    };
    const Versions& versions() const { return versions_; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Throw std::invalid_argument, changing nothing, when the indices use a vertex beyond
    // the new ones (set the indices first, or Clear).
    void SetVertices(const std::vector<Vector3>& v);
    void SetVertices(std::vector<Vector3>&& v);
    void SetNormals(std::vector<Vector3> n);
    void SetTangents(std::vector<Vector4> t);
    void SetUVs(std::vector<Vector2> uv);

    // The index list of all sub-meshes as stored: each sub-mesh's indices count from its base
    // vertex.
    const std::vector<int>& triangles() const { return indices_; }
    // One triangle sub-mesh holding all of `indices`; throws std::invalid_argument when an
    // index is out of range or the count is not a multiple of 3.
    void SetTriangles(std::vector<int> indices);
    // Makes one sub-mesh these triangles (counted from vertex 0), keeping the others.
    void SetTriangles(std::vector<int> indices, int subMesh);
    // One sub-mesh's indices, its base vertex added.
    std::vector<int> GetTriangles(int subMesh) const;
    // Every triangle the mesh's surface is made of, three vertex indices each: those of the
    // triangle sub-meshes, quads as two triangles each, base vertices added; lines and
    // points make none.
    std::span<const int> surfaceTriangles() const;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const SubMeshDescriptor& GetSubMesh(int index) const;
    const std::vector<SubMeshDescriptor>& subMeshes() const { return subMeshes_; }
    // The whole index list and its sub-meshes at once. Each sub-mesh is checked (its range
    // inside the list, a whole number of its primitives, every index plus its base vertex a
    // vertex of the mesh) and its vertex span and bounds are worked out; throws
    // std::invalid_argument, changing nothing, when one does not hold. Setting the indices
    // and sub-meshes the mesh already has keeps everything worked out from them.
    void SetIndices(std::vector<int> indices, std::vector<SubMeshDescriptor> subMeshes);

    const Bounds& bounds() const { return bounds_; }
    // The mesh's box and each sub-mesh's.
    void RecalculateBounds();
    // Area-weighted face normals per vertex.
    void RecalculateNormals();
    // From uvs; (1,0,0,1) where there are none.
    void RecalculateTangents();
    // This mesh will be rewritten often: from now on, while its indices stay as they are,
    // recalculating normals and tangents after its positions change redoes only the
    // vertices that the moved ones reach, with exactly the values of a whole recalculation.
    void MarkDynamic();
    void Clear();

private:
    // Normals or tangents as the last recalculation left them.
    struct Derived {
        bool recalculated = false;  // equal to a whole recalculation but around `moved`
        std::vector<int> moved;     // vertices moved since
        void Forget() {
            recalculated = false;
            moved.clear();
        }
    };

    void Validate(const std::vector<int>& indices, std::vector<SubMeshDescriptor>& subMeshes,
                  int& maxVertex) const;
    void MakeFaces();
    void CheckVertexCount(size_t count) const;
    // Moves of single vertices are noted while normals or tangents can follow them.
    bool TracksMoves(size_t count) const;
    void NoteMoved(int vertex);
    void EndMoves();
    void PositionsReplaced(size_t count);
    ShadingInput ShadingData() const;
    MeshShading& Shading();
    void Touch() { ++version_; }
    void TouchAll();

    uint64_t id_;
    uint64_t version_ = 0;
    Versions versions_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<int> indices_;
    std::vector<SubMeshDescriptor> subMeshes_;
    // The surface's triangles when they are not simply indices_ (one triangle sub-mesh after
    // another from vertex 0, covering the whole list).
    std::vector<int> faces_;
    bool facesAreIndices_ = true;
    int maxVertex_ = -1;  // the highest vertex the indices use
    Bounds bounds_;
    bool boundsCurrent_ = false;  // bounds_ and the sub-meshes' bounds fit the positions
    bool dynamic_ = false;
    Derived normalState_, tangentState_;
    std::unique_ptr<MeshShading> shading_;  // of a dynamic mesh, made when first needed
};

}  // namespace engine
