#pragma once
// Generated assets that never change once made (meshes, textures, sprites, sound clips), made
// on first use and kept for the whole process: the engines that follow one another (a
// script's restart, every test world) share them instead of making them again. It is not on
// the reset list on purpose, so nothing the game changes may go in: materials are recoloured
// by the game and are made by every engine afresh, from the shared textures.
//
//   static content::AssetCache<std::shared_ptr<engine::Mesh>> wheels(MakeWheelMesh);
//   sharedMesh = wheels[style];
//
// Used on the thread that runs the engines.
#include <functional>
#include <map>
#include <utility>

namespace content {

template <class Asset, class Key = int>
class AssetCache {
public:
    explicit AssetCache(std::function<Asset(const Key&)> make) : make_(std::move(make)) {}
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // The asset of `key`, made now if it is not yet; a make that throws leaves nothing made.
    const Asset& operator[](const Key& key) {
        auto it = made_.find(key);
        if (it == made_.end()) it = made_.emplace(key, make_(key)).first;
        return it->second;
    }

private:
    std::function<Asset(const Key&)> make_;
    std::map<Key, Asset> made_;
};

}  // namespace content
