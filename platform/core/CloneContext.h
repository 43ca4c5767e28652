#pragma once
// While an object tree is copied, every Ref constructed on this thread is remembered;
// afterwards the ones that point into the original tree are pointed at the copy.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Ref.h"

namespace engine {

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Object& original, const Object& copy);
    // Points every remembered Ref aimed at a mapped original at its copy, and stops
    // remembering.
    void Remap();

    static CloneContext* current() { return current_; }

private:
    friend class RefBase;
    static thread_local CloneContext* current_;
    CloneContext* previous_;
    std::unordered_set<RefBase*> refs_;
    std::unordered_map<const Anchor*, std::shared_ptr<Anchor>> map_;
};

}  // namespace engine
