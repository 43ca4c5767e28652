#pragma once
// Scene objects by path: the name of a root object of the running game (the active scene's
// and those kept across loads, in creation order), then the names of children, joined by
// "/" ("Canvas/Garage/Buy"). Names may hold spaces. Of two siblings with one name the
// first in sibling order is taken. Inactive objects are found too; destroyed ones are not.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

class ScenePath {
public:
    // The object at `path`; throws ScriptError saying which name was not found.
    static engine::Ref<engine::SceneObject> Find(std::string_view path);
    // The path that finds `object`, when no earlier sibling shares a name on the way.
    static std::string Of(const engine::SceneObject& object);
    // The live root objects in creation order.
    static std::vector<engine::Ref<engine::SceneObject>> Roots();
};
