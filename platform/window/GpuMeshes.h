#pragma once
// The meshes on the GPU: one vertex array per mesh, with positions, normals and uvs in
// buffers of their own and the index list, so a change rewrites only what changed (a
// dent sends positions and normals again, nothing else). A mesh that is gone frees its
// buffers at the next Sweep.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Mesh.h"

namespace engine {

class GpuMeshes {
public:
    struct Entry {
        GLuint vao = 0;
        GLuint buffers[4] = {};  // positions, normals, uvs, indices
        int vertexCount = 0;
        int indexCount = 0;
        bool hasNormals = false;  // without, the shader takes each face's own
        // How each sub-mesh is drawn from the index buffer (quads as two triangles each).
        struct Draw {
            GLenum mode = GL_TRIANGLES;
            int first = 0, count = 0;  // indices
            int baseVertex = 0;
        };
        std::vector<Draw> draws;
        Mesh::Versions versions;
        std::weak_ptr<const Mesh> mesh;
    };
    // Bytes sent to the GPU since the counters were last cleared, by kind of data.
    struct Uploads {
        uint64_t positions = 0, normals = 0, uvs = 0, indices = 0;
        uint64_t total() const { return positions + normals + uvs + indices; }
    };

    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // The mesh's vertex array, brought up to date.
    const Entry& Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the buffers of meshes that no longer exist.
    void Sweep();

    Uploads uploads;

private:
    void Refresh(Entry& e, const Mesh& mesh, bool all);
    // The index list the GPU draws from, and each sub-mesh's draw.
    static const std::vector<int>& DrawList(const Mesh& mesh, std::vector<Entry::Draw>& draws,
                                            std::vector<int>& scratch);

    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
