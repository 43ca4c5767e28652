#pragma once
// Placement of a scene object: local position, rotation and scale under its parent.
// World values are derived from the chain of parents when read. What depends on where a
// transform is (a collider, a body, a renderer) watches it and is told when it or one of
// its parents changes, so the engine only looks again at what moved.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/math/Vector.h"

namespace engine {

class Transform;

// Told when a transform it watches changes: moves, turns, scales or gets another parent,
// itself or through one of its parents (`origin` is the one that changed). It only takes
// note; it must not add or remove watchers while it is told.
class TransformWatcher {
public:
    virtual void TransformChanged(const Transform& origin) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    Transform() = default;

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    void SetForward(const Vector3& f);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3{0, 1, 0});
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3{0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return links_->parent; }
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(links_->children.size()); }
    Transform& GetChild(int index) const;  // throws std::out_of_range
    const std::vector<Transform*>& children() const { return links_->children; }
    Transform& root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A direct child by name, or a path "a/b/c" of names, as ScenePath finds it; null when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;  // true for itself too

    // Bumped by every change of this transform's own local values.
    uint64_t version() const { return links_->version; }

    // A watcher is told of every change of this transform and of its parents until it is
    // removed; a copy of the transform has none.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class SceneObject;
    friend class Engine;
    // Every change of the local values or of the parent goes through here.
    void Changed();
    void TellWatchers(const Transform& origin) const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // Where it hangs in the hierarchy and who listens: a copy starts unlinked, and the copy
    // of a tree links its transforms anew.
    struct Links {
        Transform* parent = nullptr;
        std::vector<Transform*> children;
        std::vector<TransformWatcher*> watchers;
        uint64_t version = 0;
    };
    Fresh<Links> links_;
};

}  // namespace engine
