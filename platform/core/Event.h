#pragma once
// An event of UI controls and game objects. Scene-bound listeners are wired by content;
// run-time listeners are added by code, and RemoveAllListeners removes only those. A copy
// of an event (a control in a copied template) has the scene-bound listeners only: the
// run-time ones belong to whoever added them to the original.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    Event() = default;
    Event(const Event& other) : scene_(other.scene_) {}
    Event& operator=(const Event& other) {
        scene_ = other.scene_;
        runtime_.clear();
        return *this;
    }

    void AddSceneListener(Listener fn) { scene_.push_back(std::move(fn)); }
    ListenerId AddListener(Listener fn) {
        runtime_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(runtime_, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }
    size_t listenerCount() const { return scene_.size() + runtime_.size(); }

    // Scene-bound listeners first, then run-time ones in the order they were added. A
    // listener added or removed while the event runs takes effect the next time.
    void Invoke(Args... args) const {
        const auto scene = scene_;
        const auto runtime = runtime_;
        for (auto& fn : scene)
            fn(args...);
        for (auto& [id, fn] : runtime)
            fn(args...);
    }

private:
    std::vector<Listener> scene_;
    std::vector<std::pair<ListenerId, Listener>> runtime_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
