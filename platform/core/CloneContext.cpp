/*
 * Keeps a per-thread stack of copy contexts through previous_, collects Refs in the innermost one,
 * and redirects them by looking up the anchor each one holds.
 */
#include "platform/core/CloneContext.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

thread_local CloneContext* CloneContext::current_ = nullptr;

CloneContext::CloneContext() : previous_(current_) {
    current_ = this;
}
CloneContext::~CloneContext() {
    current_ = previous_;
}

void CloneContext::Map(const Object& original, const Object& copy) {
    map_[original.anchor().get()] = copy.anchor();
}

void CloneContext::Remap() {
    // Tracking stops before the Refs are changed; a Ref whose target was not mapped keeps pointing
    // outside the copied tree.
    current_ = previous_;
    for (RefBase* ref : refs_) {
        if (!ref->anchor_) continue;
        auto it = map_.find(ref->anchor_.get());
        if (it != map_.end()) ref->anchor_ = it->second;
    }
    refs_.clear();
}

void RefBase::Track() {
    if (CloneContext::current_) CloneContext::current_->refs_.insert(this);
}

// A Ref that goes before Remap must leave refs_, or Remap would write through a dead pointer.
void RefBase::Untrack() {
    if (CloneContext::current_) CloneContext::current_->refs_.erase(this);
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

}  // namespace engine
