#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScenePath.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, so products along the parent chain stay pure rotations and repeated
    // turns do not build up rounding drift.
    localRotation_ = glm::normalize(q);
    Changed();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
}
void Transform::Changed() {
    // Only this transform's version rises, though the world values of its descendants change too;
    // those are reported through the watchers.
    ++links_->version;
    TellWatchers(*this);
}

void Transform::TellWatchers(const Transform& origin) const {
    for (TransformWatcher* w : links_->watchers)
        w->TransformChanged(origin);
    // Descendants' watchers hear of it as well, with the same origin, so they can tell a parent's
    // change from their own transform's.
    for (const Transform* child : links_->children)
        child->TellWatchers(origin);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    links_->watchers.push_back(&watcher);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Removes every entry of this watcher, so one call undoes repeated adds.
    std::erase(links_->watchers, &watcher);
}

Vector3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
    SetLocalRotation(Euler(d));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = TRS(localPosition_, localRotation_, localScale_);
    // The local matrix stands on the right, so a point is placed in the parent first and then
    // carried up to the world.
    return links_->parent ? links_->parent->localToWorldMatrix() * m : m;
}
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return links_->parent ? links_->parent->TransformPoint(localPosition_) : localPosition_;
}
Quaternion Transform::rotation() const {
    return links_->parent ? links_->parent->rotation() * localRotation_ : localRotation_;
}
Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation: a scale of 3 under a parent scaled 2 reads 6.
    return links_->parent ? links_->parent->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(links_->parent ? links_->parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(links_->parent ? glm::inverse(links_->parent->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& d) {
    SetRotation(Euler(d));
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}
void Transform::SetForward(const Vector3& f) {
    SetRotation(LookRotation(f, Vector3{0, 1, 0}));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return MultiplyPoint(localToWorldMatrix(), p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return MultiplyPoint(worldToLocalMatrix(), p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return MultiplyVector(localToWorldMatrix(), v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return MultiplyVector(worldToLocalMatrix(), v);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // TransformDirection only rotates, so a local move keeps its length whatever the object's
    // scale.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const Vector3& e, bool worldSpace) {
    const Quaternion q = Euler(e);
    // The side of the product picks the axes: q on the left turns about the world's, on the right
    // about the object's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the pivot: turning (3,0,0) by 180 degrees about the y axis through
    // (1,0,0) turns offset (2,0,0) into (-2,0,0) and lands on (-1,0,0). The rotation below then
    // turns the object along with it.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 d = target - position();
    // A target at the same position gives no direction, so the rotation is left as it is.
    if (glm::dot(d, d) > 0) SetRotation(LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child " + std::to_string(index) + " of " + sceneObject().name +
                                " with " + std::to_string(childCount()) + " children");
    return *links_->children[index];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->links_->parent)
        t = t->links_->parent;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!links_->parent) return 0;
    auto& s = links_->parent->links_->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!links_->parent) return;
    auto& s = links_->parent->links_->children;
    // Taken out before clamping, so the index counts among the remaining siblings: moving a in
    // [a,b,c] to 2, or to anything higher, gives [b,c,a]. Watchers are not told, as no placement
    // changes.
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Ref<SceneObject> found = ScenePath::Find(*this, path);
    return found ? &found->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->links_->parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == links_->parent) return;
    // Checked before anything is changed, so a refused call leaves the hierarchy as it was.
    for (Transform* t = parent; t; t = t->links_->parent)
        if (t == this)
            throw std::logic_error("cannot parent " + sceneObject().name + " under itself");
    // Read while the old parent is still linked, because these values come from the parent chain.
    const Vector3 p = position();
    const Quaternion r = rotation();
    const Vector3 s = lossyScale();
    if (links_->parent) std::erase(links_->parent->links_->children, this);
    links_->parent = parent;
    if (links_->parent) links_->parent->links_->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const Vector3 ps = links_->parent ? links_->parent->lossyScale() : Vector3{1, 1, 1};
        // Divides out the new parent's scale: world scale 6 under a parent scaled 2 becomes local
        // 3. An axis where the parent's scale is 0 takes the world value undivided.
        SetLocalScale(Vector3{ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                              ps.z != 0 ? s.z / ps.z : s.z});
    }
    // Needed when the local values are kept, since no setter has run then and the world placement
    // may still have moved.
    Changed();
    SceneObject& o = sceneObject();
    // Detaching to no parent leaves the object in its current scene.
    if (links_->parent && !o.isTemplate() && !links_->parent->sceneObject().isTemplate()) {
        // A child belongs to its parent's scene.
        Engine::current().MoveToScene(o, links_->parent->sceneObject().scene_);
    }
    // Comes last, once the new links and scene are in place, as being active in the hierarchy
    // depends on the parents.
    Engine::current().RefreshHierarchy(o);
}

}  // namespace engine
