#pragma once
// The engine: the world of scene objects, the frame loop and the services (physics,
// input, ...) that attach to it. One engine is current at a time; the game logic reaches
// it through free functions and static facades.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

class CloneContext;

class Engine {
public:
    explicit Engine(std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();  // throws std::logic_error when there is none
    static Engine* currentOrNull() { return current_; }

    // One frame: input, Start pass, fixed steps with physics, Update, delayed calls and
    // routines, LateUpdate, rendering, then destroys and a pending scene load.
    void Tick(double realDelta);
    // Loads a scene now (start-up, tests), as a pending load would at the end of a frame.
    void LoadSceneNow(int buildIndex);

    Clock& clock() { return *clock_; }
    double realtimeSinceStartup() { return clock_->Now() - startTime_; }

    // A service object of type T, made on first use as T(Engine&) and destroyed with the
    // engine after every scene object is gone.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;
    // The current engine's service T (made on first use); null when no engine runs.
    template <class T>
    static T* CurrentService() {
        return current_ ? &current_->Service<T>() : nullptr;
    }

    // Hooks the services use to take part in the frame.
    void AddFrameStartHook(std::function<void()> hook);          // step 1: input
    void AddPhysicsStepHook(std::function<void(float)> hook);     // inside each fixed step
    void AddRenderHook(std::function<void()> hook);               // step 7: window only

    // Calls fn on every enabled behaviour of the object, catching and logging what it
    // throws (contact callbacks use this).
    void SendToBehaviours(SceneObject& object, const char* what,
                          const std::function<void(Behaviour&)>& fn);
    // OnApplicationPause(paused) on every active behaviour.
    void SendApplicationPause(bool paused);
    // OnWillRender(camera) on the object's behaviours that have it.
    void SendWillRender(SceneObject& object, Camera& camera);

    // Runs fn, catching what it throws and logging it with the object's and component's
    // names: bad designer data never takes the game down.
    void Guard(const Component& c, const char* what, const std::function<void()>& fn);

    // Every live object in creation order (for lookups).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend class SceneManager;
    friend struct Scene;
    friend Ref<SceneObject> CreateObject(std::string, Transform*);
    friend Ref<SceneObject> CreateTemplate(std::string, Transform*);
    friend void Destroy(const Ref<SceneObject>&, float);
    friend void Destroy(const Ref<Component>&, float);
    friend void KeepAcrossLoads(const Ref<SceneObject>&);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&, Transform*, bool);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&, const Vector3&,
                                        const Quaternion&, Transform*);

    // Each entry carries whether its behaviour runs, so a pass reads the behaviour only
    // to call it.
    struct FrameEntry {
        Behaviour* behaviour;
        bool runs;
    };
    struct FrameList {
        std::vector<FrameEntry> items;
        size_t holes = 0;
    };
    enum { kUpdateList, kFixedList, kLateList, kListCount };

    struct PendingInvoke {
        Ref<Behaviour> target;
        std::string name;
        double due;
        float repeat;  // < 0: once
        uint64_t seq;
        bool cancelled = false;
    };
    struct RunningRoutine {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle handle;
        bool stopRequested = false;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    struct RegisteredScene {
        std::string name;
        SceneManager::Builder builder;
    };

    // Objects and activation.
    SceneObject& NewObject(std::string name, Transform* parent, bool asTemplate);
    void Register(Component& c);
    void Unregister(Component& c);
    void SyncRuns(Behaviour& b);
    void RefreshHierarchy(SceneObject& o);
    void NotifyActivated(SceneObject& o);
    void NotifyDeactivated(SceneObject& o);
    void Activate(Component& c);
    void Deactivate(Component& c);
    SceneObject& CopyTree(const SceneObject& src, Transform* parent, bool asTemplate,
                          CloneContext& ctx, std::vector<SceneObject*>& made);
    Ref<SceneObject> Copy(const SceneObject& original, Transform* parent,
                          const Vector3* position, const Quaternion* rotation);
    void DestroyNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void CollectTree(SceneObject& o, std::vector<SceneObject*>& out);
    void MoveToScene(SceneObject& root, int scene);
    void RemoveDestroyedObjects();
    int SceneForNewObject(Transform* parent) const;

    // Frame steps.
    void StartPass();
    template <class Call>
    void RunList(int list, Call call, const char* what);
    void RunInvokes();
    void RunRoutines();
    void RunDestroys();
    void CompactLists();
    void LoadPending();
    void ResumeRoutine(size_t index);

    // Routines and delayed calls.
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineId id);
    void StopRoutinesOf(Behaviour& owner);
    void ScheduleInvoke(Behaviour& target, std::string_view name, float delay, float repeat);
    void CancelInvokes(const Behaviour& target, std::optional<std::string_view> name);
    bool HasInvoke(const Behaviour& target, std::string_view name) const;

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;

    std::shared_ptr<Clock> clock_;
    double startTime_ = 0;
    double time_ = 0;  // scaled, in double to keep long runs exact
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool objectsDestroyed_ = false;
    uint64_t nextOrder_ = 1;
    FrameList lists_[kListCount];
    std::vector<Behaviour*> pendingStart_;

    std::vector<PendingInvoke> invokes_;
    uint64_t nextInvokeSeq_ = 0;
    std::vector<RunningRoutine> routines_;
    RoutineId nextRoutineId_ = 1;
    Routine::Handle runningRoutine_ = nullptr;
    std::vector<PendingDestroy> destroys_;

    std::map<int, RegisteredScene> registeredScenes_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    int loadingScene_ = 0;  // handle of the scene being built, 0 when none
    int keptScene_ = 0;     // handle of the objects kept across loads
    std::optional<int> pendingLoad_;

    std::vector<std::function<void()>> frameStartHooks_;
    std::vector<std::function<void(float)>> physicsHooks_;
    std::vector<std::function<void()>> renderHooks_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

template <class T>
T& Engine::Service() {
    if (T* s = FindService<T>()) return *s;
    auto s = std::make_shared<T>(*this);
    T& ref = *s;
    services_.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
}

template <class T>
T* Engine::FindService() const {
    for (auto& [type, ptr] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
    return nullptr;
}

}  // namespace engine
