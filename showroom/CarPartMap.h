#pragma once
// Where the parts of one car lie in another copy of it: a downloaded car takes over the
// tables that point into the garage's own copy, part by part. An object is found at the
// same place in the tree (the same names from the root down, the same turn among siblings
// of one name), a component on the object found, a material by its name among the
// materials the copy's renderers wear. A part the copy lacks is noted, so that a bundle
// missing something a table needs can be refused before any table changes.
//
//   CarPartMap parts(builtIn, downloaded);
//   Ref<SceneObject> wheel = parts.Object(stockFL[car], "front left wheel");
//   if (!parts.missing().empty()) ... refuse, nothing changed
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Material.h"

class CarPartMap {
public:
    CarPartMap(const engine::SceneObject& original, const engine::SceneObject& copy);

    // The copy's object in the place of `part`; null for a null part. A part not found is
    // noted as missing under `what`, unless it is optional.
    engine::Ref<engine::SceneObject> Object(const engine::Ref<engine::SceneObject>& part,
                                            const std::string& what, bool optional = false);
    // The component of the same kind on the copy's object in the place of `part`'s.
    template <class T>
    engine::Ref<T> Component(const engine::Ref<T>& part, const std::string& what) {
        if (!part) return {};
        const engine::Ref<engine::SceneObject> o =
            Object(engine::Ref<engine::SceneObject>(part->sceneObject()), what);
        if (!o) return {};
        engine::Ref<T> found = o->template GetComponent<T>();
        if (!found) Missing(what);
        return found;
    }
    // The copy's material of `material`'s name; null for a null material.
    std::shared_ptr<engine::Material> Material(const std::shared_ptr<engine::Material>& material,
                                               const std::string& what);
    // Notes a part that a table needs and the copy lacks.
    void Missing(const std::string& what) { missing_.push_back(what); }

    const std::vector<std::string>& missing() const { return missing_; }

private:
    const engine::SceneObject& original_;
    const engine::SceneObject& copy_;
    std::vector<std::string> missing_;
};

// A per-car table taking over a downloaded car: it finds in `parts` what it points at for
// car `car` and gives back the change that points it there, run only once every table has
// found all it needs.
using CarTableRefit = std::function<std::function<void()>(int car, CarPartMap& parts)>;
