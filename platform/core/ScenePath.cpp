#include "platform/core/ScenePath.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {
namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Walks `path` down from `found` (a root or tagged object already taken, named `walked`).
Ref<SceneObject> Walk(SceneObject* found, std::string walked, std::string_view path,
                      std::string* missing) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (Transform* child : found->transform().children()) {
            SceneObject& o = child->sceneObject();
            if (!o.destroyed() && o.name == name) {
                next = &o;
                break;
            }
        }
        if (!next) {
            if (missing) *missing = "no object " + Quoted(name) + " under " + walked;
            return nullptr;
        }
        if (missing) walked += "/" + std::string(name);
        found = next;
    }
    return Ref<SceneObject>(found);
}

// Whether every name of the path holds something (and there is one); else says so.
bool Whole(std::string_view path, std::string* missing) {
    bool whole = !path.empty();
    for (size_t start = 0; whole && start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        whole = slash > start && !(slash == start + 1 && path[start] == '#' && start == 0);
        start = slash + 1;
    }
    if (!whole && missing)
        *missing =
            path.empty() ? "an empty object path" : "an empty name in the path " + Quoted(path);
    return whole;
}

}  // namespace

std::vector<Ref<SceneObject>> ScenePath::Roots() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& o : Engine::current().objects())
        if (!o->isTemplate() && !o->destroyed() && !o->transform().parent()) roots.emplace_back(*o);
    return roots;
}

Ref<SceneObject> ScenePath::Find(std::string_view path, std::string* missing) {
    if (!Whole(path, missing)) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* start = nullptr;
    if (first.front() == '#') {
        start = SceneObject::FindWithTag(first.substr(1)).get();
        if (!start && missing) *missing = "no active object tagged " + Quoted(first.substr(1));
    } else {
        for (const auto& o : Engine::current().objects())
            if (!o->isTemplate() && !o->destroyed() && !o->transform().parent() &&
                o->name == first) {
                start = o.get();
                break;
            }
        if (!start && missing) *missing = "no root object " + Quoted(first);
    }
    if (!start) return nullptr;
    return Walk(start, std::string(first), rest, missing);
}

Ref<SceneObject> ScenePath::Find(const Transform& from, std::string_view path,
                                 std::string* missing) {
    if (!Whole(path, missing)) return nullptr;
    // The path walked is only for saying what was missing.
    return Walk(&from.sceneObject(), missing ? Of(from.sceneObject()) : std::string(), path,
                missing);
}

std::string ScenePath::Of(const SceneObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name + "/" + path;
    return path;
}

}  // namespace engine
