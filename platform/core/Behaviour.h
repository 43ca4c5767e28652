#pragma once
// A component with game behaviour: per-frame calls, contact callbacks, delayed calls by
// name and step-wise routines.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Collider;
class Collision;
class Camera;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Once, before the behaviour's first frame, when it is active and enabled.
    virtual void Start() {}
    // Every frame / every physics step / after every Update, while active and enabled.
    // Only classes that override them are called.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnWillRender(Camera&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool) {}

    // Runs the registered method `name` after `delay` seconds of scaled time. Delayed
    // calls survive deactivation and die with the behaviour; an unknown name is logged.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    // Runs the routine's first step now; the frame loop resumes it later. It stops when
    // the object is deactivated or destroyed. Refused (logged) on an inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    bool started() const { return started_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), invokables_(other.invokables_) {}

    template <class T>
    void Invokable(std::string name, void (T::*method)()) {
        invokables_.emplace_back(std::move(name),
                                 [method](Behaviour& b) { (static_cast<T&>(b).*method)(); });
    }

private:
    friend class Engine;
    const std::function<void(Behaviour&)>* FindInvokable(std::string_view name) const;

    std::vector<std::pair<std::string, std::function<void(Behaviour&)>>> invokables_;
    bool started_ = false;
    int slots_[4] = {-1, -1, -1, -1};  // places in the world's per-frame lists
};

}  // namespace engine
