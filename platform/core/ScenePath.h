#pragma once
// Scene objects by path, the one way the game, its tests and its scripts name an object.
//
// A path is names joined by "/". It starts at a root object of the running game (the
// active scene's and those kept across loads, in creation order; templates are never
// roots) or at a tag, "#Player/Body": the first live, active object with that tag, as
// FindWithTag gives it. Then each name is a child's; of two siblings with one name the
// first in sibling order is taken. Names may hold spaces; a name holding "/" cannot be
// named. Along the path inactive objects are found (a script may expect one inactive);
// destroyed ones never are.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine {

class ScenePath {
public:
    // The object at `path`; null when there is none, and then `missing` (when given) says
    // which step found nothing ("no object "Buy" under Canvas/Garage").
    static Ref<SceneObject> Find(std::string_view path, std::string* missing = nullptr);
    // The object at `path` below `from`, whose children the first name names; null when
    // there is none or the path is empty.
    static Ref<SceneObject> Find(const Transform& from, std::string_view path,
                                 std::string* missing = nullptr);
    // The path from the root that finds `object`, when no earlier sibling shares a name.
    static std::string Of(const SceneObject& object);
    // The live root objects in creation order.
    static std::vector<Ref<SceneObject>> Roots();
};

}  // namespace engine
