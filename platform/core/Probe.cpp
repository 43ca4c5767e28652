#include "platform/core/Probe.h"

#include "platform/core/SceneObject.h"

namespace engine {
namespace {

bool SameClass(const std::string& typeName, std::string_view name) {
    if (typeName == name) return true;
    const size_t colons = typeName.rfind("::");
    return colons != std::string::npos && std::string_view(typeName).substr(colons + 2) == name;
}

}  // namespace

std::optional<ProbeValue> ReadProbe(const SceneObject& object, std::string_view field,
                                    std::string* missing) {
    const size_t dot = field.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == field.size()) {
        if (missing)
            *missing = "a field is named Component.field, not \"" + std::string(field) + "\"";
        return std::nullopt;
    }
    const std::string_view className = field.substr(0, dot), name = field.substr(dot + 1);
    for (const auto& c : object.components()) {
        if (c->destroying() || !SameClass(c->typeName(), className)) continue;
        for (const Probe& p : c->type().probes)
            if (p.name == name) return p.read(*c);
        if (missing) *missing = c->typeName() + " has no probe \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    if (missing) *missing = object.name + " has no " + std::string(className);
    return std::nullopt;
}

}  // namespace engine
