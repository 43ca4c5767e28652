#pragma once
// The type record of a component class: its demangled name, its copy function, and the
// per-frame calls it overrides, found at compile time from the member's declaring class.

namespace engine {

class Behaviour;
class Camera;

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        throw std::logic_error(TypeName(typeid(T)) + " cannot be copied");
    }
}

template <class T>
constexpr uint32_t CallbackMaskOf() {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        uint32_t mask = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kCallsUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            mask |= kCallsFixedUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            mask |= kCallsLateUpdate;
        if (!std::is_same_v<decltype(&T::OnWillRender), void (Behaviour::*)(Camera&)>)
            mask |= kCallsWillRender;
        return mask;
    } else {
        return 0;
    }
}

template <class T>
std::vector<Probe> ProbesOf() {
    if constexpr (requires(ProbeList<T> & list) { T::DescribeProbes(list); }) {
        ProbeList<T> list;
        T::DescribeProbes(list);
        return std::move(list.probes);
    } else {
        return {};
    }
}

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{TypeName(typeid(T)), &CloneComponent<T>, CallbackMaskOf<T>(),
                                    ProbesOf<T>()};
    return type;
}

}  // namespace engine
