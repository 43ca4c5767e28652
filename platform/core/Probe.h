#pragma once
// Probes: named fields of a component class ("SelectCar.i", "engine::VehicleController.speed")
// that scripts and tools read as a number or a text without knowing the class. A class
// lists its probes in one static function, which the engine finds when it first meets the
// class:
//
//     static void DescribeProbes(engine::ProbeList<Robot>& probes) {
//         probes.Field("hp", &Robot::hp);
//         probes.Field("alive", [](const Robot& r) { return !r.dead; });
//     }
//
// A probe reads numbers (bools as 0 and 1, enums as their value) or text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;
class SceneObject;

using ProbeValue = std::variant<double, std::string>;

struct Probe {
    std::string name;
    std::function<ProbeValue(const Component&)> read;
};

template <class T>
class ProbeList {
public:
    // A data member, a member function, or a function of the component (a static field
    // is read by one too).
    template <class F>
    void Field(std::string name, F read) {
        probes.push_back({std::move(name), [read](const Component& c) {
                              return ToValue(std::invoke(read, static_cast<const T&>(c)));
                          }});
    }

    std::vector<Probe> probes;

private:
    template <class V>
    static ProbeValue ToValue(const V& v) {
        if constexpr (std::is_convertible_v<const V&, std::string_view>)
            return std::string(std::string_view(v));
        else
            return static_cast<double>(v);
    }
};

// Reads "Component.field" on the object: its first component of that class (named with or
// without its namespace) that is not being destroyed, and the class's probe of that name.
// Empty when there is none, and then `missing` says what was not there.
std::optional<ProbeValue> ReadProbe(const SceneObject& object, std::string_view field,
                                    std::string* missing = nullptr);

}  // namespace engine
