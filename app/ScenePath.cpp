/*
 * Translates between scene objects and slash-separated name paths. Find takes the first name from
 * Roots and then goes down through children, one name at a time, while Of climbs the parents to
 * build the path. Nothing is cached, so a lookup reflects the scene at the time of the call.
 */
#include "app/ScenePath.h"

#include "app/ScriptArgs.h"
#include "app/ScriptError.h"
#include "platform/core/Engine.h"

using engine::Ref;
using engine::SceneObject;

std::vector<Ref<SceneObject>> ScenePath::Roots() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& o : engine::Engine::current().objects())
        if (!o->isTemplate() && !o->destroyed() && !o->transform().parent()) roots.emplace_back(*o);
    return roots;
}

Ref<SceneObject> ScenePath::Find(std::string_view path) {
    if (path.empty()) throw ScriptError("an empty object path");
    Ref<SceneObject> found;
    std::string walked;  // the path up to `found`
    size_t start = 0;
    // `<=` gives a trailing slash one more round: "Canvas/" yields "Canvas" and then an empty
    // name, which throws.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        if (name.empty()) throw ScriptError("an empty name in the path " + ScriptArgs::Quote(path));
        Ref<SceneObject> next;
        if (!found) {
            for (const auto& root : Roots())
                if (root->name == name) {
                    next = root;
                    break;
                }
        } else {
            // Destroyed children are passed over, so a live sibling of the same name behind one
            // can still be found.
            for (engine::Transform* child : found->transform().children()) {
                SceneObject& o = child->sceneObject();
                if (!o.destroyed() && o.name == name) {
                    next = o;
                    break;
                }
            }
        }
        if (!next)
            throw ScriptError(found ? "no object " + ScriptArgs::Quote(name) + " under " + walked
                                    : "no root object " + ScriptArgs::Quote(name));
        // `found` still holds the parent here, so the first name gets no "/" before it; it must be
        // updated after this line.
        walked += (found ? "/" : "") + std::string(name);
        found = next;
        start = end + 1;
    }
    return found;
}

std::string ScenePath::Of(const SceneObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name + "/" + path;
    return path;
}
