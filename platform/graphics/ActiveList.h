#pragma once
// The components of one kind that are active and enabled (cameras, lights), in the order
// they first came into the scene: each takes a number the first time it is added and keeps
// it, so one turned off and on again keeps its place.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ActiveList {
public:
    void Add(T& item, uint64_t& serial) {
        if (serial == 0) serial = ++next_;
        const auto at = std::lower_bound(items_.begin(), items_.end(), serial,
                                         [](const Item& i, uint64_t s) { return i.serial < s; });
        if (at != items_.end() && at->item == &item) return;
        items_.insert(at, {serial, &item});
    }
    void Remove(T& item) {
        std::erase_if(items_, [&](const Item& i) { return i.item == &item; });
    }
    // The first, in order, that `pred` accepts; null when none does.
    template <class Pred>
    T* Find(Pred&& pred) const {
        for (const Item& i : items_)
            if (pred(*i.item)) return i.item;
        return nullptr;
    }
    // All of them, in order (a copy: the list may change while they are used).
    std::vector<T*> All() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Item& i : items_)
            out.push_back(i.item);
        return out;
    }
    size_t size() const { return items_.size(); }

private:
    struct Item {
        uint64_t serial;
        T* item;
    };
    std::vector<Item> items_;
    uint64_t next_ = 0;
};

}  // namespace engine
