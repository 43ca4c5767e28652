#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"

namespace engine {

Engine::Engine(std::shared_ptr<Clock> clock) : previous_(current_), clock_(std::move(clock)) {
    current_ = this;
    Time::Reset();
    startTime_ = clock_->Now();
    activeScene_.handle = nextSceneHandle_++;
    keptScene_ = nextSceneHandle_++;
}

Engine::~Engine() {
    // Every object goes first (colliders leave the physics world, and so on), then the
    // services, newest first.
    // By index: an OnDestroyed may still make objects, and they go too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->transform_->parent_) DestroyNow(*objects_[i]);
    RemoveDestroyedObjects();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    destroys_.clear();
    frameStartHooks_.clear();
    physicsHooks_.clear();
    renderHooks_.clear();
    while (!services_.empty()) services_.pop_back();
    current_ = previous_;
}

Engine& Engine::current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

void Engine::AddFrameStartHook(std::function<void()> hook) {
    frameStartHooks_.push_back(std::move(hook));
}
void Engine::AddPhysicsStepHook(std::function<void(float)> hook) {
    physicsHooks_.push_back(std::move(hook));
}
void Engine::AddRenderHook(std::function<void()> hook) { renderHooks_.push_back(std::move(hook)); }

void Engine::Guard(const Component& c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log(c.sceneObject().name + ": " + c.typeName() + "." + what + ": " + e.what());
    } catch (...) {
        Log(c.sceneObject().name + ": " + c.typeName() + "." + what + ": unknown error");
    }
}

// ---- the frame -----------------------------------------------------------------------

void Engine::Tick(double realDelta) {
    ++Time::frameCount;
    const double unscaled = std::clamp(realDelta, 0.0, double(Time::maximumDeltaTime));
    const double scaled = unscaled * std::max(0.0f, Time::timeScale);
    unscaledTime_ += unscaled;
    time_ += scaled;
    Time::unscaledDeltaTime = float(unscaled);
    Time::unscaledTime = float(unscaledTime_);
    Time::deltaTime = float(scaled);
    Time::time = float(time_);

    for (auto& hook : frameStartHooks_) hook();
    StartPass();

    accumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    while (step > 0 && scaled > 0 && accumulator_ >= step - 1e-9) {
        accumulator_ -= step;
        fixedTime_ += step;
        Time::fixedTime = float(fixedTime_);
        Time::deltaTime = Time::fixedDeltaTime;
        RunList(kFixedList, [](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
        for (auto& hook : physicsHooks_) hook(Time::fixedDeltaTime);
        Time::deltaTime = float(scaled);
    }
    if (accumulator_ < 0) accumulator_ = 0;

    RunList(kUpdateList, [](Behaviour& b) { b.Update(); }, "Update");
    RunInvokes();
    RunRoutines();
    RunList(kLateList, [](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
    for (auto& hook : renderHooks_) hook();

    RunDestroys();
    CompactLists();
    LoadPending();
}

void Engine::StartPass() {
    // Behaviours that become active during a Start also start this frame.
    while (!pendingStart_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        std::sort(batch.begin(), batch.end(),
                  [](Behaviour* a, Behaviour* b) { return a->order_ < b->order_; });
        for (size_t i = 0; i < batch.size(); ++i) {
            Behaviour* b = batch[i];
            if (!b) continue;
            // Skip (and forget) ones turned off or destroyed since; activation re-adds them.
            if (b->started_ || !b->activated_ || b->destroying_) continue;
            b->started_ = true;
            SyncRuns(*b);
            Guard(*b, "Start", [b] { b->Start(); });
            // A Start may destroy later entries of this batch: they leave pendingStart_
            // in Unregister, and here through the destroying_ flag (objects die at the
            // end of the frame, so the pointers stay valid).
        }
    }
}

template <class Call>
void Engine::RunList(int list, Call call, const char* what) {
    auto& items = lists_[list].items;
    const size_t n = items.size();  // ones added during the pass have not started
    for (size_t i = 0; i < n; ++i) {
        if (!items[i].runs) continue;
        Behaviour* b = items[i].behaviour;
        try {
            call(*b);
        } catch (const std::exception& e) {
            Log(b->sceneObject().name + ": " + b->typeName() + "." + what + ": " + e.what());
        } catch (...) {
            Log(b->sceneObject().name + ": " + b->typeName() + "." + what + ": unknown error");
        }
    }
}

// ---- delayed calls -------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour& target, std::string_view name, float delay, float repeat) {
    if (!target.FindInvokable(name)) {
        Log(target.sceneObject().name + ": " + target.typeName() + " has no method \"" +
            std::string(name) + "\" to invoke");
        return;
    }
    invokes_.push_back({Ref<Behaviour>(target), std::string(name),
                        time_ + std::max(0.0f, delay), repeat, nextInvokeSeq_++});
}

void Engine::CancelInvokes(const Behaviour& target, std::optional<std::string_view> name) {
    for (auto& inv : invokes_)
        if (inv.target.get() == &target && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour& target, std::string_view name) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.target.get() == &target && inv.name == name) return true;
    return false;
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    // Due calls in due-time order (ties in the order they were asked for). Calls asked for
    // while these run wait at least until the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        auto& inv = invokes_[i];
        if (!inv.cancelled && inv.target && inv.due <= time_ + 1e-9) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const auto &x = invokes_[a], &y = invokes_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    std::vector<std::pair<Ref<Behaviour>, std::string>> calls;
    for (size_t i : due) {
        auto& inv = invokes_[i];
        calls.emplace_back(inv.target, inv.name);
        if (inv.repeat > 0) {
            inv.due += inv.repeat;
            inv.seq = nextInvokeSeq_++;
        } else {
            inv.cancelled = true;
        }
    }
    std::erase_if(invokes_, [](const PendingInvoke& inv) { return inv.cancelled || !inv.target; });
    for (auto& [target, name] : calls) {
        Behaviour* b = target.get();
        if (!b || b->destroying_) continue;
        if (auto* fn = b->FindInvokable(name)) Guard(*b, name.c_str(), [&] { (*fn)(*b); });
    }
}

// ---- routines ------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Behaviour& owner, Routine routine) {
    const SceneObject& o = owner.sceneObject();
    if (!o.activeInHierarchy() || o.isTemplate() || owner.destroying_) {
        Log(o.name + ": " + owner.typeName() +
            " cannot start a routine while its object is inactive");
        return 0;
    }
    const RoutineId id = nextRoutineId_++;
    routines_.push_back({id, &owner, routine.Release()});
    ResumeRoutine(routines_.size() - 1);
    return id;
}

void Engine::ResumeRoutine(size_t index) {
    Routine::Handle h = routines_[index].handle;
    const RoutineId id = routines_[index].id;
    Routine::Handle outer = runningRoutine_;
    runningRoutine_ = h;
    h.resume();
    runningRoutine_ = outer;
    // The vector may have grown while it ran: find the entry again.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const RunningRoutine& r) { return r.id == id; });
    if (it == routines_.end()) return;
    if (auto err = h.promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            if (it->owner)
                Log(it->owner->sceneObject().name + ": " + it->owner->typeName() +
                    " routine: " + e.what());
        } catch (...) {
            if (it->owner)
                Log(it->owner->sceneObject().name + ": " + it->owner->typeName() +
                    " routine: unknown error");
        }
    }
    if (h.done() || it->stopRequested) {
        h.destroy();
        it->handle = nullptr;
        it->owner = nullptr;
    }
}

void Engine::StopRoutine(Behaviour& owner, RoutineId id) {
    for (auto& r : routines_) {
        if (r.id != id || r.owner != &owner || !r.handle) continue;
        if (r.handle == runningRoutine_) {
            r.stopRequested = true;  // it goes when it next waits
        } else {
            r.handle.destroy();
            r.handle = nullptr;
            r.owner = nullptr;
        }
    }
}

void Engine::StopRoutinesOf(Behaviour& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner && r.handle) StopRoutine(owner, r.id);
}

void Engine::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto& r = routines_[i];
        if (!r.handle || r.stopRequested) continue;
        const RoutineWait& w = r.handle.promise().wait;
        bool ready = false;
        try {
            ready = w.Ready();
        } catch (const std::exception& e) {
            Log(r.owner->sceneObject().name + ": " + r.owner->typeName() +
                " routine condition: " + e.what());
            StopRoutine(*r.owner, r.id);
            continue;
        }
        if (ready) ResumeRoutine(i);
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// ---- messages ------------------------------------------------------------------------

void Engine::SendToBehaviours(SceneObject& object, const char* what,
                              const std::function<void(Behaviour&)>& fn) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b || !b->activated_ || b->destroying_) continue;
        Guard(*b, what, [&] { fn(*b); });
    }
}

void Engine::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i)
        SendToBehaviours(*objects_[i], "OnApplicationPause",
                         [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendWillRender(SceneObject& object, Camera& camera) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b || !b->activated_ || !(b->type_->callbacks & kCallsWillRender)) continue;
        Guard(*b, "OnWillRender", [&] { b->OnWillRender(camera); });
    }
}

// ---- scenes --------------------------------------------------------------------------

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Engine::current().registeredScenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    Engine& e = Engine::current();
    if (!e.registeredScenes_.count(buildIndex)) {
        Log("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    e.pendingLoad_ = buildIndex;
}

const Scene& SceneManager::GetActiveScene() { return Engine::current().activeScene_; }

int SceneManager::sceneCountInBuildSettings() {
    auto& s = Engine::current().registeredScenes_;
    return s.empty() ? 0 : s.rbegin()->first + 1;
}

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : Engine::current().objects())
        if (o->sceneHandle() == handle && !o->transform().parent() && !o->destroyed())
            out.emplace_back(*o);
    return out;
}

void Engine::LoadPending() {
    if (!pendingLoad_) return;
    const int index = *pendingLoad_;
    pendingLoad_.reset();
    LoadSceneNow(index);
}

void Engine::LoadSceneNow(int buildIndex) {
    auto it = registeredScenes_.find(buildIndex);
    if (it == registeredScenes_.end()) {
        Log("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    // The old scene goes: its objects and the templates its build made.
    const int old = activeScene_.handle;
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        const bool inOld = o.scene_ == old || (o.isTemplate() && o.homeScene_ == old);
        if (inOld && !o.transform_->parent_) DestroyNow(o);
    }
    RemoveDestroyedObjects();
    for (auto& d : destroys_)
        if (!d.target) d.due = 0;

    activeScene_ = Scene{nextSceneHandle_++, buildIndex, it->second.name};
    loadingScene_ = activeScene_.handle;
    try {
        it->second.builder(activeScene_);
    } catch (const std::exception& e) {
        Log("scene " + std::to_string(buildIndex) + " failed to build: " + e.what());
    }
    loadingScene_ = 0;
    const int handle = activeScene_.handle;
    std::vector<SceneObject*> loaded;
    for (auto& o : objects_)
        if (o->scene_ == handle) loaded.push_back(o.get());
    for (SceneObject* o : loaded) o->live_ = true;
    for (SceneObject* o : loaded)
        if (o->activeInHierarchy_ && !o->destroyed_) NotifyActivated(*o);
}

}  // namespace engine
