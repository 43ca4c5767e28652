#pragma once
// The engine: the world of scene objects, the frame loop and the services (physics,
// input, ...) that attach to it. One engine runs at a time in a process; the game logic
// reaches it through free functions and static facades.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/TagRegistry.h"
#include "platform/core/Time.h"

namespace engine {

class CloneContext;

// The phases of a frame, in the order they run. The engine's own work of a phase comes
// first, then the work services attached to it, in the order they were attached.
enum class Phase {
    Input,       // input is sampled; services bring their state to the new frame
    Start,       // Start() of the behaviours about to run their first frame
    FixedStep,   // for each fixed step: FixedUpdate(), then the physics step and its contacts
    Update,      // Update()
    Scheduled,   // due delayed calls, then routines whose wait is over
    LateUpdate,  // LateUpdate()
    Render,      // cameras render (with a window)
    EndOfFrame,  // due destroys, then a pending scene load
};
constexpr int kPhaseCount = 8;
const char* PhaseName(Phase phase);

class Engine {
public:
    // Throws std::logic_error while another engine runs. A new engine starts every piece of
    // shared static state afresh (SharedState), then has no services until they are added;
    // an engine that ends puts the shared state back to its start values as well.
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
    // Real seconds since the engine started; in a deterministic run, the real seconds its
    // frames were given, so that it comes out the same at every run.
    double realtimeSinceStartup() {
        return deterministic_ ? unscaledTime_ : clock_->Now() - startTime_;
    }

    // Runs that repeat exactly (every script run): work that would land on whichever frame a
    // worker thread or the real-time clock allows (a deformer's partition and collision
    // bake, a dent's time slice) lands on a fixed frame instead. Off by default.
    void SetDeterministic(bool on) { deterministic_ = on; }
    bool deterministic() const { return deterministic_; }
    // The game clock: scaled seconds since the engine started, in double precision. Every
    // delayed call, destroy delay and routine wait counts on it; Time::time is its view.
    double gameTime() const { return time_; }
    // Whether the game clock has come to `moment`: the one test of every delay and wait
    // (a frame that lands on the moment counts, whatever rounding did to either).
    bool Reached(double moment) const { return moment <= time_ + 1e-9; }

    // Services: engine parts made once when the engine starts (T(Engine&, args...)),
    // destroyed with the engine after every scene object is gone, newest first. Adding a
    // type twice is an error.
    template <class T, class... Args>
    T& AddService(Args&&... args);
    // Throws std::logic_error when the engine has no T.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;
    // The running engine's service T, for the engine's static facades (Input, Screen ...):
    // throws std::logic_error naming `who` when no engine runs or it has no T.
    template <class T>
    static T& Running(const char* who);

    // Work a service does in a phase of every frame (for FixedStep: in every fixed step),
    // run inside the engine's guard and logged as "<name>: <what>" when it throws.
    void Attach(Phase phase, std::string name, std::function<void()> work);

    // Calls fn on every enabled behaviour of the object, catching and logging what it
    // throws (contact callbacks use this).
    void SendToBehaviours(SceneObject& object, const char* what,
                          const std::function<void(Behaviour&)>& fn);
    // OnApplicationPause(paused) on every active behaviour.
    void SendApplicationPause(bool paused);
    // OnWillRender(camera) on the object's behaviours that have it.
    void SendWillRender(SceneObject& object, Camera& camera);

    // Runs fn, catching whatever it throws and logging it as
    // "<object>: <Component>.<what>: <error>": bad designer data never takes the game down.
    template <class Fn>
    [[gnu::always_inline]] static void Guard(const Component& c, const char* what,
                                             Fn&& fn) noexcept;
    // The same guard for work that belongs to no component; logs "<where>: <error>".
    template <class Fn>
    static void Guard(const std::string& where, Fn&& fn) noexcept;

    // Every live object in creation order (for lookups).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend class SceneManager;
    friend class Tag;
    friend struct Scene;
    friend Ref<SceneObject> CreateObject(std::string, Transform*);
    friend Ref<SceneObject> CreateTemplate(std::string, Transform*);
    friend void Destroy(const Ref<SceneObject>&, float);
    friend void Destroy(const Ref<Component>&, float);
    friend void KeepAcrossLoads(const Ref<SceneObject>&);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&, Transform*, bool);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&, const Vector3&, const Quaternion&,
                                        Transform*);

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
    Ref<SceneObject> Copy(const SceneObject& original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation);
    void DestroyNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void CollectTree(SceneObject& o, std::vector<SceneObject*>& out);
    void MoveToScene(SceneObject& root, int scene);
    void RemoveDestroyedObjects();
    int SceneForNewObject(Transform* parent) const;

    // Frame steps.
    void RunPhase(Phase phase);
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

    // Logs "<where>: <what the exception in flight says>"; only inside a catch block. Out
    // of line, so the guard around every call stays small enough to inline.
    static void LogFailure(const std::string& where) noexcept;
    static void LogFailure(const Component& c, const char* what) noexcept;

    struct Hook {
        std::string name;
        std::function<void()> work;
    };

    static inline Engine* current_ = nullptr;

    std::shared_ptr<Clock> clock_;
    bool deterministic_ = false;
    double startTime_ = 0;
    double time_ = 0;  // scaled, in double to keep long runs exact
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool objectsDestroyed_ = false;
    TagRegistry tags_;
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

    std::vector<Hook> hooks_[kPhaseCount];
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

template <class T, class... Args>
T& Engine::AddService(Args&&... args) {
    if (FindService<T>())
        throw std::logic_error("the engine has a " + TypeName(typeid(T)) + " already");
    auto s = std::make_shared<T>(*this, std::forward<Args>(args)...);
    T& ref = *s;
    services_.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
}

template <class T>
T& Engine::Service() {
    if (T* s = FindService<T>()) return *s;
    throw std::logic_error("the engine has no " + TypeName(typeid(T)));
}

template <class T>
T* Engine::FindService() const {
    for (auto& [type, ptr] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
    return nullptr;
}

template <class T>
T& Engine::Running(const char* who) {
    if (!current_) throw std::logic_error(std::string(who) + ": no engine is running");
    if (T* s = current_->FindService<T>()) return *s;
    throw std::logic_error(std::string(who) + ": the engine has no " + TypeName(typeid(T)));
}

template <class Fn>
inline void Engine::Guard(const Component& c, const char* what, Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        LogFailure(c, what);
    }
}

template <class Fn>
void Engine::Guard(const std::string& where, Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        LogFailure(where);
    }
}

}  // namespace engine
