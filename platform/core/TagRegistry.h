#pragma once
// The engine's index of scene objects by tag: an object is listed under its tag while it is
// live (in a scene that has finished loading, not a template), active in the hierarchy and
// not destroyed, in creation order. Every change of those (a tag assigned, SetActive, a
// parent changed, a scene loaded, a copy made, a destroy) brings its entry up to date, so
// a lookup costs a search among the few tags in use, whatever the scene holds.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class SceneObject;

class TagRegistry {
public:
    // Lists or unlists one object as its state now says.
    void Sync(SceneObject& object);
    // The first listed object with the tag in creation order; null if none.
    SceneObject* First(std::string_view tag) const;
    std::vector<Ref<SceneObject>> All(std::string_view tag) const;

private:
    struct ByOrder {
        bool operator()(const SceneObject* a, const SceneObject* b) const;
    };
    struct Bucket {
        std::string tag;
        std::set<SceneObject*, ByOrder> objects;
    };
    const Bucket* Find(std::string_view tag) const;

    // A game uses a handful of tags; a bucket stays once made, so objects may point at it.
    std::vector<std::unique_ptr<Bucket>> buckets_;
};

}  // namespace engine
