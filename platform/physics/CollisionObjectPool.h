#pragma once
// Where the physics world keeps the Bullet objects of its static colliders and triggers: in
// blocks, one after the other in the order they are made. Every step Bullet looks at every
// object of the world in several passes (bounding boxes, islands, kinematic states); objects
// side by side make those passes run at the speed of memory instead of waiting on each one.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class CollisionObjectPool {
public:
    // Gives back an object to the pool it came from.
    struct Return {
        CollisionObjectPool* pool = nullptr;
        void operator()(btCollisionObject* o) const { pool->Free(o); }
    };
    using Handle = std::unique_ptr<btCollisionObject, Return>;

    CollisionObjectPool() = default;
    CollisionObjectPool(const CollisionObjectPool&) = delete;
    CollisionObjectPool& operator=(const CollisionObjectPool&) = delete;

    Handle Make();

private:
    static constexpr size_t kBlock = 256;
    struct alignas(btCollisionObject) Slot {
        unsigned char bytes[sizeof(btCollisionObject)];
    };

    void Free(btCollisionObject* o);

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Slot*> free_;  // the next one to use last
};

}  // namespace engine
