/*
 * Keeps GPU copies of meshes in step with their CPU data by comparing version numbers. Get finds
 * or makes a mesh's entry and calls Refresh when a version moved; Refresh sends the changed
 * streams through Send, asks DrawList for an index list the GPU can draw, and remembers the new
 * versions. Entries hold the mesh weakly, so Sweep can tell which are dead. All of it needs the GL
 * context current.
 */
#include "platform/window/GpuMeshes.h"

namespace engine {

namespace {

enum Slot { kPositions, kNormals, kUvs, kIndices };

// Rewrites the buffer in place when its size holds, else gives it new storage.
template <class T>
uint64_t Send(GLenum target, GLuint buffer, const std::vector<T>& data, bool resize) {
    glBindBuffer(target, buffer);
    const GLsizeiptr bytes = GLsizeiptr(data.size() * sizeof(T));
    // glBufferSubData cannot grow a buffer, so the caller must pass resize whenever the size may
    // differ from the last upload.
    if (resize)
        glBufferData(target, bytes, data.data(), GL_DYNAMIC_DRAW);
    else
        glBufferSubData(target, 0, bytes, data.data());
    return uint64_t(bytes);
}

}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [id, e] : entries_) {
        glDeleteBuffers(4, e.buffers);
        glDeleteVertexArrays(1, &e.vao);
    }
}

const GpuMeshes::Entry& GpuMeshes::Get(const std::shared_ptr<const Mesh>& mesh) {
    // The entry stays at its address in the map until it is erased, so the returned reference
    // holds across later calls to Get.
    auto [it, made] = entries_.try_emplace(mesh->id());
    Entry& e = it->second;
    if (made) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(4, e.buffers);
        e.mesh = mesh;
        Refresh(e, *mesh, true);
    } else {
        const Mesh::Versions& v = mesh->versions();
        // A changed vertex count forces a full refresh, since the buffers were sized for the old
        // count.
        if (v.vertices != e.versions.vertices || v.normals != e.versions.normals ||
            v.uv != e.versions.uv || v.indices != e.versions.indices)
            Refresh(e, *mesh, mesh->vertexCount() != e.vertexCount);
    }
    return e;
}

void GpuMeshes::Refresh(Entry& e, const Mesh& mesh, bool all) {
    const Mesh::Versions& v = mesh.versions();
    const int n = mesh.vertexCount();
    // The vertex array must be bound first: it records the attribute pointers and the index buffer
    // binding made below.
    glBindVertexArray(e.vao);
    if (all || v.vertices != e.versions.vertices) {
        uploads.positions += Send(GL_ARRAY_BUFFER, e.buffers[kPositions], mesh.vertices(), all);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
    }
    // Normals count when there is one for each vertex; 8 normals for 24 vertices switch the
    // attribute off.
    const bool normals = int(mesh.normals().size()) == n && n > 0;
    if (all || v.normals != e.versions.normals || normals != e.hasNormals) {
        if (normals) {
            // Without earlier normals the buffer may have no storage yet, so it is sized anew.
            uploads.normals +=
                Send(GL_ARRAY_BUFFER, e.buffers[kNormals], mesh.normals(), all || !e.hasNormals);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            glEnableVertexAttribArray(1);
        } else {
            glDisableVertexAttribArray(1);
        }
        e.hasNormals = normals;
    }
    if (all || v.uv != e.versions.uv) {
        if (int(mesh.uv().size()) == n && n > 0) {
            // A new list of uvs may come with a vertex count the buffer was not sized for.
            uploads.uvs += Send(GL_ARRAY_BUFFER, e.buffers[kUvs], mesh.uv(), true);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
            glEnableVertexAttribArray(2);
        } else {
            glDisableVertexAttribArray(2);  // reads the constant (0, 0)
        }
    }
    if (all || v.indices != e.versions.indices) {
        // DrawList may return a reference to this scratch list, so it must outlive the upload.
        std::vector<int> scratch;
        const std::vector<int>& indices = DrawList(mesh, e.draws, scratch);
        uploads.indices += Send(GL_ELEMENT_ARRAY_BUFFER, e.buffers[kIndices], indices,
                                all || int(indices.size()) != e.indexCount);
        e.indexCount = int(indices.size());
    }
    glBindVertexArray(0);
    e.vertexCount = n;
    // Stored last, because the steps above compare against the old versions.
    e.versions = v;
}

const std::vector<int>& GpuMeshes::DrawList(const Mesh& mesh, std::vector<Entry::Draw>& draws,
                                            std::vector<int>& scratch) {
    const std::vector<int>& indices = mesh.triangles();
    draws.clear();
    bool quads = false;
    for (const SubMeshDescriptor& d : mesh.subMeshes())
        quads = quads || d.topology == MeshTopology::Quads;
    const auto mode = [](MeshTopology t) -> GLenum {
        switch (t) {
            case MeshTopology::Lines:
                return GL_LINES;
            case MeshTopology::LineStrip:
                return GL_LINE_STRIP;
            case MeshTopology::Points:
                return GL_POINTS;
            default:
                return GL_TRIANGLES;
        }
    };
    if (!quads) {  // the mesh's own list, as it stands
        for (const SubMeshDescriptor& d : mesh.subMeshes())
            draws.push_back({mode(d.topology), d.indexStart, d.indexCount, d.baseVertex});
        return indices;
    }
    scratch.clear();
    // Four quad indices become six, hence half as much again.
    scratch.reserve(indices.size() * 3 / 2);
    for (const SubMeshDescriptor& d : mesh.subMeshes()) {
        // Expanded quads shift what follows: a quad sub-mesh of 4 indices fills 0 to 5, and the
        // next sub-mesh starts at 6 rather than 4.
        const int first = int(scratch.size());
        const int* at = indices.data() + d.indexStart;
        if (d.topology == MeshTopology::Quads) {
            // A quad a b c d becomes a b c and a c d, keeping its winding; one to three left-over
            // indices are dropped.
            for (int i = 0; i + 3 < d.indexCount; i += 4)
                scratch.insert(scratch.end(),
                               {at[i], at[i + 1], at[i + 2], at[i], at[i + 2], at[i + 3]});
        } else {
            scratch.insert(scratch.end(), at, at + d.indexCount);
        }
        draws.push_back({mode(d.topology), first, int(scratch.size()) - first, d.baseVertex});
    }
    return scratch;
}

void GpuMeshes::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            glDeleteBuffers(4, it->second.buffers);
            glDeleteVertexArrays(1, &it->second.vao);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
