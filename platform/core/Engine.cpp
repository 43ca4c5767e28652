#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/BackgroundThreads.h"
#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"

namespace engine {

// There is no default label, so a compiler can warn when a new phase has no name here; a value
// outside the enum gives "?".
const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Input:
            return "input";
        case Phase::Start:
            return "start";
        case Phase::FixedStep:
            return "fixed step";
        case Phase::Update:
            return "update";
        case Phase::Scheduled:
            return "delayed calls and routines";
        case Phase::LateUpdate:
            return "late update";
        case Phase::Render:
            return "render";
        case Phase::EndOfFrame:
            return "end of frame";
    }
    return "?";
}

// The throw comes before current_ is touched, and a constructor that throws gets no destructor
// call, so the engine already running stays current. The starting scene and the kept scene take
// separate handles, which is how a load can tell the objects it must spare.
Engine::Engine(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (current_)
        throw std::logic_error("an engine is running already: one engine at a time in a process");
    current_ = this;
    SharedState::ResetAll();
    startTime_ = clock_->Now();
    activeScene_.handle = nextSceneHandle_++;
    keptScene_ = nextSceneHandle_++;
}

Engine::~Engine() {
    // Every object goes first (colliders leave the physics world, and so on), then the
    // services, newest first.
    // By index: an OnDestroyed may still make objects, and they go too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->transform_->links_->parent) DestroyNow(*objects_[i]);
    RemoveDestroyedObjects();
    BackgroundThreads::JoinAll();  // workers the objects left behind, before the services go
    // Unregister has already stopped the routines of destroyed behaviours. A handle still set here
    // is destroyed by hand, because a coroutine handle does not own its frame.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    destroys_.clear();
    for (auto& hooks : hooks_)
        hooks.clear();
    while (!services_.empty())
        services_.pop_back();
    // What the run left in shared state goes with it, so code that runs between engines
    // (a tool, a test without a world) reads the start values too.
    SharedState::ResetAll();
    current_ = nullptr;
}

Engine& Engine::current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

// Hooks of one phase run in the order they were attached; the name is the label Guard gets for
// them.
void Engine::Attach(Phase phase, std::string name, std::function<void()> work) {
    hooks_[static_cast<int>(phase)].push_back({std::move(name), std::move(work)});
}

// Building the label allocates and may throw. As the function is noexcept, the failure is caught
// here and an empty label is used instead of ending the process.
void Engine::LogFailure(const Component& c, const char* what) noexcept {
    try {
        LogFailure(c.sceneObject().name + ": " + c.typeName() + "." + what);
    } catch (...) {
        LogFailure(std::string());
    }
}

void Engine::LogFailure(const std::string& where) noexcept {
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (const std::string& text) {
        what = text;
    } catch (const char* text) {
        what = text ? text : "unknown error";
    } catch (...) {
        what = "unknown error";
    }
    try {
        LogError(where + ": " + what);
    } catch (...) {
        // Out of memory for the line itself: nothing more can be said.
    }
}

void Engine::RunPhase(Phase phase) {
    // By index: a hook may attach another, which runs from the next time on.
    auto& hooks = hooks_[static_cast<int>(phase)];
    const size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i)
        Guard(hooks[i].name, hooks[i].work);
}

// ---- the frame -----------------------------------------------------------------------

void Engine::Tick(double realDelta) {
    ++Time::frameCount;
    // A negative delta counts as 0 and a long stall is cut to the maximum: with a maximum of 0.1,
    // a frame that took 2 seconds moves the game on by 0.1. The running totals are kept as doubles
    // and copied out as floats, so small deltas are not lost as time grows.
    const double unscaled = std::clamp(realDelta, 0.0, double(Time::maximumDeltaTime));
    const double scaled = unscaled * std::max(0.0f, Time::timeScale);
    unscaledTime_ += unscaled;
    time_ += scaled;
    Time::unscaledDeltaTime = float(unscaled);
    Time::unscaledTime = float(unscaledTime_);
    Time::deltaTime = float(scaled);
    Time::time = float(time_);
    Time::timeAsDouble = time_;

    RunPhase(Phase::Input);

    StartPass();
    RunPhase(Phase::Start);

    // Without a fixed step nothing is owed to it: setting one later starts a fresh count.
    const double step = Time::fixedDeltaTime;
    accumulator_ = step > 0 ? accumulator_ + scaled : 0;
    // Pays out the saved time in whole steps and keeps the rest. With a step of 0.02 and 0.05 in
    // the accumulator, two steps run and 0.01 stays for the next frame. The small tolerance lets a
    // step run when rounding left the sum just short of it, and a frame with no scaled time, as
    // when paused, runs none.
    while (step > 0 && scaled > 0 && accumulator_ >= step - 1e-9) {
        accumulator_ -= step;
        fixedTime_ += step;
        Time::fixedTime = float(fixedTime_);
        // Code in the fixed step reads the fixed length as deltaTime; the frame's own value is put
        // back after each step, before Update can see it.
        Time::deltaTime = Time::fixedDeltaTime;
        RunList(
            kFixedList, [](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
        RunPhase(Phase::FixedStep);
        Time::deltaTime = float(scaled);
    }
    // The tolerance can let a step take slightly more than was saved, so the tiny negative rest is
    // cleared.
    if (accumulator_ < 0) accumulator_ = 0;

    RunList(
        kUpdateList, [](Behaviour& b) { b.Update(); }, "Update");
    RunPhase(Phase::Update);
    // Delayed calls run before routines, and both between Update and LateUpdate, so LateUpdate
    // sees what they changed in this frame.
    RunInvokes();
    RunRoutines();
    RunPhase(Phase::Scheduled);
    RunList(
        kLateList, [](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
    RunPhase(Phase::LateUpdate);
    RunPhase(Phase::Render);

    // Destroys go first because they leave holes in the frame lists, which CompactLists then
    // closes. A load follows, so destroys due this frame are met before the old scene goes. Holes
    // made by the load stay until the next Tick; RunList passes over them because their runs flag
    // is false.
    RunDestroys();
    CompactLists();
    LoadPending();
    RunPhase(Phase::EndOfFrame);
}

void Engine::StartPass() {
    // Behaviours that become active during a Start also start this frame.
    while (!pendingStart_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        // Activation order depends on callbacks, so the batch is put in creation order to make the
        // order of Start calls steady.
        std::sort(batch.begin(), batch.end(),
                  [](Behaviour* a, Behaviour* b) { return a->order_ < b->order_; });
        for (size_t i = 0; i < batch.size(); ++i) {
            Behaviour* b = batch[i];
            if (!b) continue;
            // Skip (and forget) ones turned off or destroyed since; activation re-adds them.
            if (b->started_ || !b->activated_ || b->destroying_) continue;
            // Set before the call, so a Start that throws is not tried again. SyncRuns then opens
            // the frame lists, which lets the behaviour get its first Update in this same frame.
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
        // The flag is read afresh for each entry, so a behaviour turned off by an earlier one in
        // the same pass is skipped. It is also false for holes, whose behaviour is null.
        if (!items[i].runs) continue;
        Behaviour* b = items[i].behaviour;
        Guard(*b, what, [&] { call(*b); });
    }
}

// ---- delayed calls -------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour& target, std::string_view name, float delay, float repeat) {
    if (!target.FindInvokable(name)) {
        LogError(target.sceneObject().name + ": " + target.typeName() + " has no method \"" +
                 std::string(name) + "\" to invoke");
        return;
    }
    invokes_.push_back({Ref<Behaviour>(target), std::string(name),
                        time_ + std::max(0.0, double(delay)), repeat, nextInvokeSeq_++});
}

// An empty name cancels every delayed call of the target. Entries are just marked here and removed
// by RunInvokes; HasInvoke ignores marked ones, so the effect shows at once.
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
        if (!inv.cancelled && inv.target && Reached(inv.due)) due.push_back(i);
    }
    // Sorts indexes and not entries, so invokes_ keeps its order. This must come before the loop
    // below, which changes the due times and sequence numbers it compares.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const auto &x = invokes_[a], &y = invokes_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // Targets and names are copied out before anything runs, because the erase below shifts the
    // entries and a called method may add new ones to invokes_.
    std::vector<std::pair<Ref<Behaviour>, std::string>> calls;
    for (size_t i : due) {
        auto& inv = invokes_[i];
        calls.emplace_back(inv.target, inv.name);
        if (inv.repeat > 0) {
            // The next time is counted from the last due time, not from now, so a late frame does
            // not shift the rhythm: a call due at 1.0 with a repeat of 0.5 moves to 1.5 even if
            // the frame came at 1.2. It moves by one interval a frame, so missed intervals are
            // made up one per frame.
            inv.due += inv.repeat;
            inv.seq = nextInvokeSeq_++;
        } else {
            inv.cancelled = true;
        }
    }
    std::erase_if(invokes_, [](const PendingInvoke& inv) { return inv.cancelled || !inv.target; });
    for (auto& [target, name] : calls) {
        Behaviour* b = target.get();
        // An earlier call in this pass may have ended the target. Being inactive is no reason to
        // skip it, as delayed calls go on while a behaviour is turned off.
        if (!b || b->destroying_) continue;
        if (auto* fn = b->FindInvokable(name)) Guard(*b, name.c_str(), [&] { (*fn)(*b); });
    }
}

// ---- routines ------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Behaviour& owner, Routine routine) {
    const SceneObject& o = owner.sceneObject();
    if (!o.activeInHierarchy() || o.isTemplate() || owner.destroying_) {
        LogError(o.name + ": " + owner.typeName() +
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
    // A routine's step may start another routine, which is resumed inside it. The outer handle is
    // saved and put back so that runningRoutine_ again names the outer one when the inner step
    // returns.
    Routine::Handle outer = runningRoutine_;
    runningRoutine_ = h;
    h.resume();
    runningRoutine_ = outer;
    // The vector may have grown while it ran: find the entry again.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const RunningRoutine& r) { return r.id == id; });
    if (it == routines_.end()) return;
    // An exception that left the coroutine is kept in its promise; throwing it again inside Guard
    // gets it logged under the owner's name.
    if (auto err = h.promise().error; err && it->owner)
        Guard(*it->owner, "routine", [&] { std::rethrow_exception(err); });
    // Frees the frame but leaves an empty entry, as RunRoutines may be walking the vector by
    // index. RunRoutines erases such entries after its loop.
    if (h.done() || it->stopRequested) {
        h.destroy();
        it->handle = nullptr;
        it->owner = nullptr;
    }
}

// An id counts only together with its owner, so one behaviour cannot stop another's routine. An id
// that has already ended finds no entry and does nothing.
void Engine::StopRoutine(Behaviour& owner, RoutineId id) {
    for (auto& r : routines_) {
        if (r.id != id || r.owner != &owner || !r.handle) continue;
        // A coroutine frame must not be destroyed while it is executing, so a routine that stops
        // itself is just marked, and ResumeRoutine destroys it once control is back.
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
    // The count is taken first: routines started during the pass have already run their first step
    // and are not asked again until the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto& r = routines_[i];
        if (!r.handle || r.stopRequested) continue;
        const RoutineWait& w = r.handle.promise().wait;
        // Starts as failed and is cleared just after Ready returns, so a throw swallowed by Guard
        // still shows here.
        bool ready = false, failed = true;
        Guard(*r.owner, "routine wait", [&] {
            ready = w.Ready();
            failed = false;
        });
        if (failed) {
            // A wait that cannot be asked ends its routine.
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
    // Walks by index because a callback may add components to the object, which would break an
    // iterator.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b || !b->activated_ || b->destroying_) continue;
        Guard(*b, what, [&] { fn(*b); });
    }
}

// Goes through all objects, but SendToBehaviours reaches just their active, enabled behaviours.
// Objects made by a callback are visited too, since the size is read on each turn.
void Engine::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i)
        SendToBehaviours(*objects_[i], "OnApplicationPause",
                         [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendWillRender(SceneObject& object, Camera& camera) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        // The callback bit is tested so that classes that do not override OnWillRender cost no
        // call.
        if (!b || !b->activated_ || !(b->type_->callbacks & kCallsWillRender)) continue;
        Guard(*b, "OnWillRender", [&] { b->OnWillRender(camera); });
    }
}

// ---- scenes --------------------------------------------------------------------------

void Engine::LoadPending() {
    if (!pendingLoad_) return;
    const int index = *pendingLoad_;
    // Cleared before the load, so that a new request made by a callback during it is kept for the
    // next frame.
    pendingLoad_.reset();
    LoadSceneNow(index);
}

void Engine::LoadSceneNow(int buildIndex) {
    auto it = registeredScenes_.find(buildIndex);
    if (it == registeredScenes_.end()) {
        LogError("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    // The old scene goes: its objects and the templates its build made.
    const int old = activeScene_.handle;
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        const bool inOld = o.scene_ == old || (o.isTemplate() && o.homeScene_ == old);
        if (inOld && !o.transform_->links_->parent) DestroyNow(o);
    }
    RemoveDestroyedObjects();
    for (auto& d : destroys_)
        if (!d.target) d.due = 0;

    activeScene_ = Scene{nextSceneHandle_++, buildIndex, it->second.name};
    loadingScene_ = activeScene_.handle;
    Guard("scene " + std::to_string(buildIndex) + " failed to build",
          [&] { it->second.builder(activeScene_); });
    loadingScene_ = 0;
    const int handle = activeScene_.handle;
    std::vector<SceneObject*> loaded;
    for (auto& o : objects_)
        if (o->scene_ == handle) loaded.push_back(o.get());
    for (SceneObject* o : loaded) {
        o->live_ = true;
        tags_.Sync(*o);
    }
    for (SceneObject* o : loaded)
        if (o->activeInHierarchy_ && !o->destroyed_) NotifyActivated(*o);
}

// ---- objects -------------------------------------------------------------------------

int Engine::SceneForNewObject(Transform* parent) const {
    // A child always joins its parent's scene; a root goes to the scene being built, or else to
    // the active one.
    if (parent) return parent->sceneObject().scene_;
    return loadingScene_ ? loadingScene_ : activeScene_.handle;
}

SceneObject& Engine::NewObject(std::string name, Transform* parent, bool asTemplate) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& o = *owned;
    o.order_ = nextOrder_++;
    o.transform_->order_ = o.order_;
    if (asTemplate || (parent && parent->sceneObject().isTemplate())) {
        o.scene_ = SceneObject::kTemplateScene;
        o.homeScene_ = parent ? parent->sceneObject().homeScene_ : loadingScene_;
    } else {
        o.scene_ = SceneForNewObject(parent);
        o.live_ = loadingScene_ == 0 || o.scene_ != loadingScene_;
    }
    objects_.push_back(std::move(owned));
    if (parent) {
        o.transform_->links_->parent = parent;
        parent->links_->children.push_back(o.transform_);
        o.activeInHierarchy_ = parent->sceneObject().activeInHierarchy_;
    }
    tags_.Sync(o);
    return o;
}

// ---- frame lists ---------------------------------------------------------------------

void Engine::Register(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    const uint32_t mask = c.type_->callbacks;
    const uint32_t bits[kListCount] = {kCallsUpdate, kCallsFixedUpdate, kCallsLateUpdate};
    for (int i = 0; i < kListCount; ++i) {
        if (!(mask & bits[i])) continue;
        // The slot is the entry's index, so SyncRuns and Unregister reach it without a search.
        // Entries begin with runs false and stay so until Start has been reached.
        b->slots_[i] = static_cast<int>(lists_[i].items.size());
        lists_[i].items.push_back({b, false});
    }
}

// The runs flag is worked out from the three state flags here, so call this after changing
// activated_ or started_, or the frame lists keep acting on the old state.
void Engine::SyncRuns(Behaviour& b) {
    const bool runs = b.activated_ && b.started_ && !b.destroying_;
    for (int i = 0; i < kListCount; ++i)
        if (b.slots_[i] >= 0) lists_[i].items[b.slots_[i]].runs = runs;
}

void Engine::Unregister(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    for (int i = 0; i < kListCount; ++i) {
        if (b->slots_[i] < 0) continue;
        // Leaves a hole instead of erasing, as that would shift the slots of other behaviours and
        // the index of a RunList pass under way.
        lists_[i].items[b->slots_[i]] = {nullptr, false};
        ++lists_[i].holes;
        b->slots_[i] = -1;
    }
    std::erase(pendingStart_, b);
    // Routine entries hold a plain pointer to their owner, so they must be stopped before the
    // owner is freed.
    StopRoutinesOf(*b);
}

void Engine::CompactLists() {
    for (int i = 0; i < kListCount; ++i) {
        FrameList& l = lists_[i];
        if (!l.holes) continue;
        size_t w = 0;
        for (const FrameEntry& e : l.items)
            if (e.behaviour) {
                // Entries move down in order and their slots follow: in a list of A, hole, C, the
                // slot of C goes from 2 to 1. This must not run during a RunList pass.
                e.behaviour->slots_[i] = static_cast<int>(w);
                l.items[w++] = e;
            }
        l.items.resize(w);
        l.holes = 0;
    }
}

// ---- activation ----------------------------------------------------------------------

void Engine::Activate(Component& c) {
    if (c.activated_) return;
    // Set before any callback, so a nested request to activate the same component returns at once.
    c.activated_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // A behaviour that has started simply runs again. Otherwise it queues for Start, and the
        // search keeps it from queueing twice when it was turned off and on before StartPass.
        if (b->started_)
            SyncRuns(*b);
        else if (std::find(pendingStart_.begin(), pendingStart_.end(), b) == pendingStart_.end())
            pendingStart_.push_back(b);
    }
    Guard(c, "OnActivate", [&] { c.OnActivate(); });
}

void Engine::Deactivate(Component& c) {
    if (!c.activated_) return;
    c.activated_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) SyncRuns(*b);
    Guard(c, "OnDeactivate", [&] { c.OnDeactivate(); });
}

void Engine::NotifyActivated(SceneObject& o) {
    // Components added by a callback are handled by Attach; a callback that deactivates
    // the object ends the pass.
    for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
        Component& c = *o.components_[i];
        if (c.destroying_) continue;
        // OnCreate runs even for a disabled component, and created_ is set first so it happens
        // once.
        if (!c.created_) {
            c.created_ = true;
            Guard(c, "OnCreate", [&] { c.OnCreate(); });
        }
        // Tested after OnCreate, which may have disabled the component, turned off its object or
        // ended it; then OnActivate must not follow.
        if (c.enabled_ && o.activeInHierarchy_ && !c.destroying_) Activate(c);
    }
}

void Engine::NotifyDeactivated(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size() && !o.activeInHierarchy_; ++i) {
        Component& c = *o.components_[i];
        // Routines end with the object's activity even if the behaviour was disabled already.
        // Disabling just the behaviour goes straight to Deactivate and leaves its routines
        // running.
        if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutinesOf(*b);
        Deactivate(c);
    }
}

void Engine::RefreshHierarchy(SceneObject& o) {
    Transform* p = o.transform_->links_->parent;
    const bool now = o.activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    tags_.Sync(o);
    if (o.live_ && !o.destroyed_) {
        if (now)
            NotifyActivated(o);
        else
            NotifyDeactivated(o);
    }
    if (o.activeInHierarchy_ != now) return;  // a callback turned it back
    const std::vector<Transform*> children = o.transform_->links_->children;
    for (Transform* c : children)
        if (c->links_->parent == o.transform_) RefreshHierarchy(c->sceneObject());
}

// ---- copies --------------------------------------------------------------------------

// Copies src under parent, depth first, with no callbacks: the copy is not live until
// it is whole and its Refs are remapped.
SceneObject& Engine::CopyTree(const SceneObject& src, Transform* parent, bool asTemplate,
                              CloneContext& ctx, std::vector<SceneObject*>& made) {
    SceneObject& dst = NewObject(src.name, parent, asTemplate);
    made.push_back(&dst);
    // NewObject may have made it live already; it is held back so that nothing is called until
    // Copy has finished the tree.
    dst.live_ = false;
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.activeSelf_ = src.activeSelf_;
    dst.activeInHierarchy_ =
        src.activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    Transform& t = *dst.transform_;
    t.localPosition_ = src.transform_->localPosition_;
    t.localRotation_ = src.transform_->localRotation_;
    t.localScale_ = src.transform_->localScale_;
    ctx.Map(src, dst);
    ctx.Map(*src.transform_, t);
    // Starts at 1 because the first component is the transform, which the new object already has
    // and whose values were copied above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
        const Component& c = *src.components_[i];
        if (c.destroying_) continue;
        std::unique_ptr<Component> copy = c.type_->clone(c);
        ctx.Map(c, *copy);
        dst.Attach(std::move(copy), *c.type_);
    }
    for (Transform* child : src.transform_->links_->children)
        CopyTree(child->sceneObject(), &t, asTemplate, ctx, made);
    return dst;
}

Ref<SceneObject> Engine::Copy(const SceneObject& original, Transform* parent,
                              const Vector3* position, const Quaternion* rotation) {
    std::vector<SceneObject*> made;
    SceneObject* root;
    {
        CloneContext ctx;
        root = &CopyTree(original, parent, false, ctx, made);
        ctx.Remap();
    }
    // Placed before anything is called back, so OnCreate sees the copy where it belongs.
    if (position) root->transform_->SetPosition(*position);
    if (rotation) root->transform_->SetRotation(*rotation);
    root->name += "(Clone)";
    if (!root->isTemplate() && (loadingScene_ == 0 || root->scene_ != loadingScene_)) {
        for (SceneObject* o : made) {
            o->live_ = true;
            tags_.Sync(*o);
        }
        for (SceneObject* o : made)
            if (o->activeInHierarchy_ && !o->destroyed_) NotifyActivated(*o);
    }
    return Ref<SceneObject>(*root);
}

// ---- destroys ------------------------------------------------------------------------

void Engine::MoveToScene(SceneObject& root, int scene) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (SceneObject* o : tree)
        o->scene_ = scene;
}

// Parents come before their children, so DestroyNow turns objects off from the root down.
void Engine::CollectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform_->links_->children)
        CollectTree(c->sceneObject(), out);
}

void Engine::RunDestroys() {
    if (destroys_.empty()) return;
    // Due ones in the order they were asked for; their callbacks may ask for more,
    // which wait for the next frame.
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](PendingDestroy& d) {
        // A request whose target has already gone is dropped whatever its due time.
        if (!d.target) return true;
        if (!Reached(d.due)) return false;
        due.push_back(std::move(d));
        return true;
    });
    for (auto& d : due) {
        Object* target = d.target.get();
        // Asked again because an earlier entry of this batch may have ended the target, for
        // example when a component was asked for twice.
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target))
            DestroyNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(*c);
    }
    RemoveDestroyedObjects();
}

void Engine::DestroyNow(SceneObject& root) {
    if (root.destroyed_) return;
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Turned off first, then told they go, then gone together.
    for (SceneObject* o : tree) {
        if (o->live_ && o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            tags_.Sync(*o);
            NotifyDeactivated(*o);
        }
    }
    // By index: an OnDestroyed may add components, which go too.
    for (SceneObject* o : tree) {
        o->destroyed_ = true;
        tags_.Sync(*o);
    }
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroying_ = true;
            if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
        }
    }
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            Unregister(*c);
    if (Transform* p = root.transform_->links_->parent)
        std::erase(p->links_->children, root.transform_);
    root.transform_->links_->parent = nullptr;
    objectsDestroyed_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    SceneObject& o = *c.owner_;
    // Set before the callbacks, so that a nested SetEnabled or a second destroy of this component
    // does nothing.
    c.destroying_ = true;
    Deactivate(c);
    if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    Unregister(c);
    // Unlike a whole object, the component is freed right here, so this comes last and c must not
    // be used afterwards.
    std::erase_if(o.components_,
                  [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::RemoveDestroyedObjects() {
    if (!objectsDestroyed_) return;
    objectsDestroyed_ = false;
    // Children before parents is not needed: a destroyed tree goes whole, and nothing
    // outside it points at its transforms any more.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

}  // namespace engine
