#include "platform/physics/MassSpread.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Each collider's share of the mass.
struct Shares {
    btScalar volume = 0;
    size_t count = 0;
    explicit Shares(std::span<ColliderState* const> colliders) {
        for (const ColliderState* c : colliders)
            volume += c->shape.volume;
        count = colliders.size();
    }
    btScalar Of(const ColliderState& c) const {
        return volume > 0 ? c.shape.volume / volume : btScalar(1) / btScalar(count);
    }
};

// A shape's moments about its own centre along its own axes, for a mass of `mass`. Bullet
// has none for triangles: they count as their box.
btVector3 OwnInertia(const btCollisionShape& shape, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (!shape.isConcave()) {
        shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 s = hi - lo;
    return mass / 12 *
           btVector3(s.y() * s.y() + s.z() * s.z(), s.x() * s.x() + s.z() * s.z(),
                     s.x() * s.x() + s.y() * s.y());
}

}  // namespace

btVector3 CentroidOf(std::span<ColliderState* const> colliders) {
    const Shares shares(colliders);
    btVector3 centre(0, 0, 0);
    for (const ColliderState* c : colliders)
        centre += shares.Of(*c) * (c->local * c->shape.centroid);
    return centre;
}

btVector3 UnitInertiaOf(std::span<ColliderState* const> colliders, const btVector3& point) {
    const Shares shares(colliders);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const ColliderState* c : colliders) {
        const btScalar m = shares.Of(*c);
        const btVector3 own = OwnInertia(*c->shape.shape, m);
        // Turned into the object's axes, then moved from the shape's centre to the point.
        const btMatrix3x3& turn = c->local.getBasis();
        tensor += turn.scaled(own) * turn.transpose();
        const btVector3 d = c->local * c->shape.centroid - point;
        const btScalar d2 = d.length2();
        tensor += btMatrix3x3(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),
                              -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),
                              -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
    }
    return btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
}

}  // namespace engine
