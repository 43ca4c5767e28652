#pragma once
// Coarse stand-ins for big meshes in the sun's shadow map. A mesh of more than
// kMostVertices casts through a copy made by vertex clustering: its vertices merged on a
// grid of kCells cells along its longest side, each cell's vertices into their mean, and
// the triangles that still span three cells kept. A car body of 30,000 vertices casts
// with a few thousand, and the shadow's edge moves by less than a shadow-map texel.
// The copy is made again when the mesh's positions or triangles change (a dent).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/graphics/Mesh.h"
#include "platform/window/GpuMeshes.h"

namespace engine {

class ShadowProxies {
public:
    static constexpr int kMostVertices = 4096;
    static constexpr int kCells = 28;

    // The vertex array the mesh casts with: its own, or its coarse copy's.
    const GpuMeshes::Entry& Get(const std::shared_ptr<const Mesh>& mesh, GpuMeshes& meshes);
    // Forgets the copies of meshes that are gone.
    void Sweep();

    // The clustered copy of a mesh (positions and one list of triangles).
    static std::shared_ptr<Mesh> Cluster(const Mesh& mesh, int cells);

private:
    struct Proxy {
        std::weak_ptr<const Mesh> source;
        uint64_t vertices = 0, indices = 0;  // the source's versions it was made from
        std::shared_ptr<Mesh> coarse;
    };
    std::unordered_map<uint64_t, Proxy> proxies_;
};

}  // namespace engine
