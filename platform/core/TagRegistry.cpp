#include "platform/core/TagRegistry.h"

#include "platform/core/SceneObject.h"

namespace engine {

bool TagRegistry::ByOrder::operator()(const SceneObject* a, const SceneObject* b) const {
    return a->order_ < b->order_;
}

const TagRegistry::Bucket* TagRegistry::Find(std::string_view tag) const {
    for (const auto& b : buckets_)
        if (b->tag == tag) return b.get();
    return nullptr;
}

void TagRegistry::Sync(SceneObject& o) {
    const bool listed = o.live_ && !o.destroyed_ && o.activeInHierarchy_ && !o.isTemplate();
    Bucket* target = nullptr;
    if (listed) {
        target = const_cast<Bucket*>(Find(o.tag.value()));
        if (!target) {
            buckets_.push_back(std::make_unique<Bucket>(Bucket{o.tag.value(), {}}));
            target = buckets_.back().get();
        }
    }
    auto* current = static_cast<Bucket*>(o.tagEntry_);
    if (target == current) return;
    if (current) current->objects.erase(&o);
    if (target) target->objects.insert(&o);
    o.tagEntry_ = target;
}

SceneObject* TagRegistry::First(std::string_view tag) const {
    const Bucket* b = Find(tag);
    return b && !b->objects.empty() ? *b->objects.begin() : nullptr;
}

std::vector<Ref<SceneObject>> TagRegistry::All(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    if (const Bucket* b = Find(tag))
        for (SceneObject* o : b->objects)
            out.emplace_back(*o);
    return out;
}

}  // namespace engine
