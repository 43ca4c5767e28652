/*
 * Builds Bullet objects in place in blocks of slots that stay allocated while the pool lives;
 * freed slots are reused first.
 */
#include "platform/physics/CollisionObjectPool.h"

#include <new>

namespace engine {

CollisionObjectPool::Handle CollisionObjectPool::Make() {
    if (free_.empty()) {
        blocks_.push_back(std::make_unique<Slot[]>(kBlock));
        Slot* block = blocks_.back().get();
        // Pushed last to first, so pop_back hands out slot 0, then 1.
        for (size_t i = kBlock; i-- > 0;)
            free_.push_back(block + i);
    }
    Slot* slot = free_.back();
    free_.pop_back();
    return Handle(new (slot->bytes) btCollisionObject(), Return{this});
}

void CollisionObjectPool::Free(btCollisionObject* o) {
    o->~btCollisionObject();
    free_.push_back(reinterpret_cast<Slot*>(o));
}

}  // namespace engine
