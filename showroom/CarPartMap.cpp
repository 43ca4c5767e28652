#include "showroom/CarPartMap.h"

#include "platform/core/Transform.h"
#include "platform/graphics/Renderer.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

namespace {

// A step down the tree: a child's name and its turn among the siblings of that name.
struct Step {
    std::string name;
    int turn = 0;
};

int TurnAmongNamesakes(const Transform& t) {
    int turn = 0;
    for (const Transform* sibling : t.parent()->children()) {
        if (sibling == &t) break;
        if (sibling->sceneObject().name == t.sceneObject().name) ++turn;
    }
    return turn;
}

const Transform* Namesake(const Transform& parent, const Step& step) {
    int turn = 0;
    for (const Transform* child : parent.children())
        if (child->sceneObject().name == step.name && turn++ == step.turn) return child;
    return nullptr;
}

}  // namespace

CarPartMap::CarPartMap(const SceneObject& original, const SceneObject& copy)
    : original_(original), copy_(copy) {}

Ref<SceneObject> CarPartMap::Object(const Ref<SceneObject>& part, const std::string& what,
                                    bool optional) {
    if (!part) return {};
    // The way from the car's root down to the part.
    std::vector<Step> way;
    const Transform* t = &part->transform();
    const Transform* root = &original_.transform();
    while (t && t != root) {
        if (!t->parent()) {
            t = nullptr;  // not a part of the car at all
            break;
        }
        way.push_back({t->sceneObject().name, TurnAmongNamesakes(*t)});
        t = t->parent();
    }
    const Transform* found = t ? &copy_.transform() : nullptr;
    for (auto step = way.rbegin(); found && step != way.rend(); ++step)
        found = Namesake(*found, *step);
    if (!found) {
        if (!optional) Missing(what);
        return {};
    }
    return Ref<SceneObject>(const_cast<SceneObject&>(found->sceneObject()));
}

std::shared_ptr<engine::Material> CarPartMap::Material(
    const std::shared_ptr<engine::Material>& material, const std::string& what) {
    if (!material) return nullptr;
    for (const Ref<engine::Renderer>& r : copy_.GetComponentsInChildren<engine::Renderer>(true))
        for (const std::shared_ptr<engine::Material>& m : r->sharedMaterials)
            if (m && m->name == material->name) return m;
    Missing(what);
    return nullptr;
}
