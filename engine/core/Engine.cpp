/*
 * Runs the engine's frame and owns the life of every scene, object and component in it. Tick
 * drives the module steps, start hooks, frame hooks and routines in a fixed order, then frees what
 * was destroyed and only then loads scenes. Changes of active state mark a whole tree first and
 * run hooks afterwards, and since those hooks may change anything, loops read the state again
 * after each call. Destroy only queues, so the raw pointers in the frame, start and change lists
 * stay valid until RunDestroys, which purges them from those lists before freeing.
 */
#include "engine/core/Engine.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace vorrowdun::engine {

namespace {

// Never goes back, so a later engine gets a number no earlier one had. The first engine gets 1,
// and 0 stands for no engine once one has been destroyed.
std::uint64_t lastEpoch = 0;

} // namespace

// Parents come before their children. Callers work from the finished list, so they may change
// scenes or links while going through it.
void Engine::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.children_) CollectTree(*child->owner_, out);
}

void Engine::ThrowNoEngine() {
    throw std::logic_error("no engine is running");
}

Engine::Engine() : epoch_(lastEpoch + 1) {
    // Checked before any global is written, so a refused second engine leaves the running one's
    // current_ and epoch as they were. Its destructor does not run either, because the constructor
    // threw.
    if (current_) throw std::logic_error("an engine is already running; only one may live at a time");
    lastEpoch            = epoch_;
    current_             = this;
    detail::currentEpoch = epoch_;
    kept_                = std::unique_ptr<Scene>(new Scene(-1, "kept across loads"));
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(-1, "untitled")));
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    // Routine frames go first, while every component they may touch still exists.
    // A start from a frame being freed is refused from here on.
    scheduler_.Close();
    for (auto& s : scenes_) DropScene(*s);
    scenes_.clear();
    DropScene(*kept_);
    kept_.reset();
    // Services go in reverse order of their slots. Each is taken out of the list and the index
    // before it is destroyed, so a lookup from its destructor no longer meets it. After the pop,
    // services_.size() is the removed slot's own index: with three services, the pop leaves 2, the
    // index of the third.
    while (!services_.empty()) {
        const ServiceSlot slot = services_.back();
        services_.pop_back();
        std::erase_if(serviceIndex_, [&](const auto& kv) { return kv.second == services_.size(); });
        slot.destroy(slot.object);
    }
    // Cleared last, so scenes and services can still reach the engine while they are destroyed.
    current_             = nullptr;
    detail::currentEpoch = 0;
}

// ---------------------------------------------------------------- the frame

void Engine::Tick(double dt) {
    if (inFrame_) throw std::logic_error("Tick called inside a frame");
    // Written as a negated comparison so that NaN becomes 0 as well as negative values.
    if (!(dt > 0.0)) dt = 0.0;
    dt       = std::min(dt, kLongestFrame);
    inFrame_ = true;
    // Resets inFrame_ on every way out, a throw included; otherwise each later Tick would be
    // refused.
    struct FrameEnd {
        Engine& e;
        ~FrameEnd() { e.inFrame_ = false; }
    } frameEnd{*this};
    ++frame_;
    // With a dt of 0.02 after the limit and a time scale of 0.5, scaled is 0.01, so unscaledNow_
    // moves on by 0.02 and now_ by 0.01. Both clocks add up the double values, not the rounded
    // float deltas.
    const double scaled = dt * static_cast<double>(timeScale_);
    unscaledDelta_      = static_cast<float>(dt);
    exactDelta_         = scaled;
    delta_              = static_cast<float>(scaled);
    unscaledNow_ += dt;
    now_ += scaled;

    RunSteps(FrameStep::Input);
    RunSteps(FrameStep::PlatformQueue);
    RunSteps(FrameStep::UiDispatch);
    // Starts run both before and after physics: what the input, queue and UI steps made has
    // started before physics runs, and what physics made has started before the frame hooks.
    RunPendingStarts();
    RunSteps(FrameStep::Physics);
    RunPendingStarts();
    RunFrameHooks(false);
    RunSteps(FrameStep::Navigation);
    scheduler_.ResumeDue(false);
    RunSteps(FrameStep::Animation);
    RunFrameHooks(true);
    scheduler_.ResumeDue(true);
    // Freeing waits until the frame's hooks and routines are done, and comes before loads so that
    // no doomed object is left queued when scenes change.
    RunDestroys();
    // The requests are taken out first, so one made during these loads goes into a fresh list
    // instead of changing the one being worked through.
    if (!loadRequests_.empty()) RunLoads(std::exchange(loadRequests_, {}));
    RunSteps(FrameStep::SettingsFlush);

    scheduler_.DropEnded();
}

void Engine::AddStepHandler(FrameStep step, std::function<void()> handler) {
    stepHandlers_.at(static_cast<std::size_t>(step)).push_back(std::move(handler));
}

void Engine::RunSteps(FrameStep step) {
    // Must stay in the order of FrameStep, whose value is the index here and in stepHandlers_.
    static constexpr std::string_view kNames[kFrameStepCount] = {
        "frame step input",          "frame step platform queue", "frame step UI dispatch",
        "frame step physics",        "frame step navigation",     "frame step animation",
        "frame step settings flush",
    };
    const std::string_view what     = kNames[static_cast<std::size_t>(step)];
    auto&                  handlers = stepHandlers_[static_cast<std::size_t>(step)];
    // Handlers added meanwhile run from the next frame.
    const std::size_t n = handlers.size();
    for (std::size_t i = 0; i < n; ++i) Guarded(what, handlers[i]);
}

std::vector<Ref<Component>> Engine::LiveComponents() const {
    std::vector<Ref<Component>> live;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->live_) live.emplace_back(c.get());
    });
    return live;
}

void Engine::SendApplicationPause(bool paused) {
    for (const Ref<Component>& r : LiveComponents()) {
        // Checked again at each turn, because an earlier hook may have switched this component off
        // or made it go since the list was taken.
        if (Component* c = r.Get(); c && c->live_)
            RunHook(*c, Hook::ApplicationPause, [&] { c->OnApplicationPause(paused); });
    }
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    // Set before the hooks, so a quit hook that leads back here does not start a second round.
    quitSent_ = true;
    for (const Ref<Component>& r : LiveComponents()) {
        if (Component* c = r.Get(); c && c->live_)
            RunHook(*c, Hook::ApplicationQuit, [&] { c->OnApplicationQuit(); });
    }
    // What the quit hooks wrote is stored by the last flush.
    RunSteps(FrameStep::SettingsFlush);
}

// ---------------------------------------------------------------- hooks and lifecycle

void Engine::HookFailed(const Component& c, Hook hook, std::string_view detail,
                        std::exception_ptr error) const {
    // For a type Door, the Message hook, the detail open and an object Gate, this builds
    // "Door.OnMessage 'open' on 'Gate'".
    std::string what = c.TypeName() + "." + std::string(HookName(hook));
    if (!detail.empty()) what.append(" '").append(detail).append("'");
    what.append(" on '").append(c.gameObject().Name()).append("'");
    LogFailure(what, error);
}

void Engine::CreateComponent(Component& c) {
    if (c.created_) return;
    // Set before the hook, so a hook that hides and shows its own object does not run creation a
    // second time.
    c.created_ = true;
    RunHook(c, Hook::Create, [&] { c.OnCreate(); });
}

void Engine::EnableComponent(Component& c, std::uint64_t seq) {
    if (c.live_) return;
    c.live_ = true;
    RunHook(c, Hook::Enable, [&] { c.OnEnable(); });
    // Queued even when the enable hook has switched the component off again; RunPendingStarts then
    // drops the entry, and the next enable queues a new one.
    QueueStart(c, seq);
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    RunHook(c, Hook::Disable, [&] { c.OnDisable(); });
}

void Engine::QueueStart(Component& c, std::uint64_t seq) {
    // Keeps one entry at most per component. Disabling leaves the entry in place, so a component
    // switched off and on again before the pass keeps its earlier sequence number.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back({&c, seq});
}

void Engine::RunPendingStarts() {
    // Objects made by start hooks start in the same pass.
    while (!pendingStarts_.empty()) {
        std::vector<PendingStart> batch = std::exchange(pendingStarts_, {});
        // Lower priority starts first, and equal ones go by sequence number. A component with
        // priority -10 and number 9 starts before an unlisted one, priority 0, with number 3. What
        // start hooks queue forms the next batch, sorted on its own, so it starts after this whole
        // batch whatever its priority.
        std::stable_sort(batch.begin(), batch.end(), [&](const PendingStart& a, const PendingStart& b) {
            const int pa = StartPriority(*a.component), pb = StartPriority(*b.component);
            return pa != pb ? pa < pb : a.seq < b.seq;
        });
        for (const PendingStart& p : batch) {
            Component& c   = *p.component;
            c.startQueued_ = false;
            if (c.started_ || !c.live_) continue; // switched off meanwhile: starts when enabled again
            // Set before the hook, so a start that throws is not tried again.
            c.started_ = true;
            RunHook(c, Hook::Start, [&] { c.OnStart(); });
            // A component starts once, so it enters each list at most once, and frame hooks run in
            // the order of the starts.
            if (!c.noFrameHook_) frameList_.push_back(&c);
            if (!c.noLateFrameHook_) lateList_.push_back(&c);
        }
    }
}

void Engine::RunFrameHooks(bool late) {
    std::vector<Component*>& list = late ? lateList_ : frameList_;
    // The count is fixed here, so whatever is appended during the pass waits for the next one.
    const std::size_t        n    = list.size();
    bool                     gaps = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A disabled component stays in the list and keeps its place for when it is enabled again.
        if (!c->live_) continue;
        if (late) {
            RunHook(*c, Hook::LateFrame, [&] { c->OnLateFrame(); });
        } else {
            RunHook(*c, Hook::Frame, [&] { c->OnFrame(); });
        }
        // A component that keeps the default hook leaves the list.
        if (late ? c->noLateFrameHook_ : c->noFrameHook_) {
            // Blanked, not erased, so the positions still to come do not shift. The base hook sets
            // the flag when it runs, so an override that calls the base version leaves the list
            // too.
            list[i] = nullptr;
            gaps    = true;
        }
    }
    if (gaps) std::erase(list, nullptr);
}

void Engine::Attached(Component& c) {
    GameObject& o = *c.owner_;
    if (building_ > 0 || !o.activeInHierarchy_) return;
    CreateComponent(c);
    // Tested again because the creation hook may have switched the component off or hidden its
    // object.
    if (c.enabled_ && o.activeInHierarchy_ && !c.dying_) EnableComponent(c, nextSeq_++);
}

void Engine::ActiveChanged(GameObject& object) {
    const Transform* parent = object.transform_.parent_;
    const bool       now    = object.activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
    // A child switched on under a hidden parent stops here, as its effective state stays false.
    if (now == object.activeInHierarchy_) return;
    // Flags first, for the whole tree; hooks after.
    std::vector<GameObject*> changed;
    auto                     mark = [&](auto& self, GameObject& o) -> void {
        o.activeInHierarchy_ = now;
        changed.push_back(&o);
        for (Transform* child : o.transform_.children_)
            if (child->owner_->activeSelf_) self(self, *child->owner_);
    };
    mark(mark, object);
    if (building_ > 0) return;
    if (now) {
        Activate(changed);
    } else {
        Deactivate(changed);
    }
}

void Engine::Activate(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        // Size and state are read again each turn: a hook may hide the object, which ends the
        // loop, or add components. Those added to an active object have already been handled by
        // Attached, and CreateComponent and EnableComponent ignore the repeat.
        for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
            Component& c = *o->components_[i];
            if (c.dying_) continue;
            CreateComponent(c);
            if (c.enabled_ && o->activeInHierarchy_) EnableComponent(c, nextSeq_++);
        }
    }
}

void Engine::Deactivate(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        if (o->activeInHierarchy_) continue; // shown again by an earlier hook
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Routines end with the object's active state, not with the component's switch:
            // SetEnabled(false) leaves them running, hiding the object stops them.
            scheduler_.StopAll(c.routines_);
            DisableComponent(c);
        }
    }
}

int Engine::CreationPriority(const Component& c) const {
    if (scriptOrder_.empty()) return 0;
    // Looks up the exact dynamic type, so a row for a base class does not cover the classes
    // derived from it. Unlisted types count as 0, which puts negative rows before them and
    // positive ones after.
    auto it = scriptOrder_.find(std::type_index(typeid(c)));
    return it == scriptOrder_.end() ? 0 : it->second.creation;
}

int Engine::StartPriority(const Component& c) const {
    if (scriptOrder_.empty()) return 0;
    auto it = scriptOrder_.find(std::type_index(typeid(c)));
    return it == scriptOrder_.end() ? 0 : it->second.start;
}

void Engine::SetScriptOrder(std::vector<ScriptOrderRow> rows) {
    // The new rows replace the whole table, so an empty list puts every type back to priority 0.
    scriptOrder_.clear();
    for (const ScriptOrderRow& r : rows) {
        if (!scriptOrder_.emplace(r.type, r).second) {
            Log::Warn("script order lists " + TypeNameOf(r.type) + " twice; the first row holds");
        }
    }
}

void SetScriptOrder(std::vector<ScriptOrderRow> rows) {
    Engine::Current().SetScriptOrder(std::move(rows));
}

// ---------------------------------------------------------------- objects

Scene& Engine::SceneForNewObject(Transform* parent) {
    // The parent's scene comes first, so that a tree is never split between scenes.
    if (parent) return *parent->owner_->scene_;
    if (buildTarget_) return *buildTarget_;
    return *activeScene_;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene&      scene = SceneForNewObject(parent);
    auto        made  = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& o     = *made;
    scene.Adopt(std::move(made));
    o.transform_.placement_ = ObjectIndex::NextPlacement();
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        // The new object has no components yet, so its effective state can be copied from the
        // parent without running hooks.
        o.activeInHierarchy_ = parent->owner_->activeInHierarchy_;
    } else {
        scene.roots_.push_back(&o);
    }
    return o;
}

// Ownership passes from scene to scene while the objects stay at their addresses, so pointers to
// them hold. The root lists are not touched; KeepAcrossLoads updates them itself.
void Engine::MoveTree(GameObject& root, Scene& to) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        if (o->scene_ == &to) continue;
        to.Adopt(o->scene_->Release(*o));
    }
}

void Engine::Reparented(GameObject& object) {
    if (const Transform* parent = object.transform_.parent_;
        parent && parent->owner_->scene_ != object.scene_) {
        MoveTree(object, *parent->owner_->scene_);
    }
    // Comes after the move, so hooks run by a change of active state already find the object in
    // its new scene.
    ActiveChanged(object);
}

void Engine::KeepAcrossLoads(GameObject& object) {
    // The whole tree moves even when a child is given, since an object must share its parent's
    // scene.
    GameObject& root = object.transform_.Root().gameObject();
    if (root.scene_ == kept_.get()) return;
    root.scene_->RemoveRoot(root);
    MoveTree(root, *kept_);
    root.transform_.placement_ = ObjectIndex::NextPlacement();
    kept_->roots_.push_back(&root);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    auto walk = [&](auto& self, GameObject& o) -> void {
        // Nothing below an inactive object can be active, so the whole branch is skipped.
        if (!includeInactive && !o.activeInHierarchy_) return;
        visit(o);
        for (Transform* child : o.transform_.children_) self(self, *child->owner_);
    };
    auto scene = [&](const Scene& s) {
        for (GameObject* root : s.roots_) walk(walk, *root);
    };
    scene(*kept_);
    for (const auto& s : scenes_) scene(*s);
}

// Must list scenes in the order ForEachObject walks them, the kept one first, or lookups by tag
// and by name would disagree on which object comes first.
std::vector<const Scene*> Engine::ScenesInFindOrder() const {
    std::vector<const Scene*> out;
    out.reserve(scenes_.size() + 1);
    out.push_back(kept_.get());
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (tag.empty()) return nullptr;
    std::vector<GameObject*> active;
    for (GameObject* o : index_.Tagged(tag))
        if (o->activeInHierarchy_) active.push_back(o);
    // With one match or none there is nothing to order, so the scene list is not built.
    if (active.size() < 2) return active.empty() ? nullptr : active.front();
    return ObjectIndex::FirstInFindOrder(active, ScenesInFindOrder());
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> active;
    if (tag.empty()) return active;
    for (GameObject* o : index_.Tagged(tag))
        if (o->activeInHierarchy_) active.push_back(o);
    std::vector<GameObject*> out;
    out.reserve(active.size());
    for (std::size_t i : ObjectIndex::FindOrder(active, ScenesInFindOrder())) out.push_back(active[i]);
    return out;
}

std::vector<Component*> Engine::ListedOf(std::type_index kind) const {
    std::vector<Component*>  live;
    std::vector<GameObject*> owners;
    // live and owners grow together, so an index from FindOrder over the owners also picks the
    // component. An object with two matching components appears twice in owners.
    for (Component* c : index_.Listed(kind)) {
        if (c->dying_ || !c->owner_->activeInHierarchy_) continue;
        live.push_back(c);
        owners.push_back(c->owner_);
    }
    // Components of one object stay in the order they were listed, which is the order added.
    std::vector<Component*> out;
    out.reserve(live.size());
    for (std::size_t i : ObjectIndex::FindOrder(owners, ScenesInFindOrder())) out.push_back(live[i]);
    return out;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    // For "/World/Door/Handle" only roots are tested: first is "World" and rest is "Door/Handle",
    // looked up below it. Where that path is missing, the walk goes on to the next object named
    // "World".
    const bool rootsOnly = nameOrPath.front() == '/';
    if (rootsOnly) nameOrPath.remove_prefix(1);
    const auto  slash = nameOrPath.find('/');
    const auto  first = nameOrPath.substr(0, slash);
    const auto  rest  = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot be stopped early, so once something is found the remaining visits return
        // at once.
        if (found || o.name_ != first) return;
        if (rootsOnly && o.transform_.parent_) return;
        if (rest.empty()) {
            found = &o;
        } else if (Transform* t = o.transform_.Find(rest); t && t->owner_->activeInHierarchy_) {
            found = t->owner_;
        }
    });
    return found;
}

void Engine::RecordTransformChange(Transform& t) {
    // The flag keeps a transform in the list once, however often it changes between two drains.
    if (t.recorded_) return;
    t.recorded_ = true;
    changes_.push_back(&t);
}

std::vector<Transform*> Engine::DrainTransformChanges() {
    // The returned pointers are no longer purged when objects are freed, so they must be used
    // before the next RunDestroys.
    std::vector<Transform*> out = std::exchange(changes_, {});
    for (Transform* t : out) t->recorded_ = false;
    return out;
}

// ---------------------------------------------------------------- destruction

bool Engine::DestroyQueued(const GameObject& object) {
    for (const Transform* t = &object.transform_; t; t = t->parent_)
        if (t->owner_->destroyQueued_) return true;
    return false;
}

void Engine::Destroy(GameObject& object) {
    if (DestroyQueued(object)) return;
    object.destroyQueued_ = true;
    destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyQueued_ || DestroyQueued(*component.owner_)) return;
    component.destroyQueued_ = true;
    destroyComponents_.push_back(&component);
}

void Engine::RunDestroys() {
    // Destroy hooks may queue more, so this repeats until both lists are empty. If a child was
    // queued before its parent, it is filtered out here and goes with the parent's tree.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // An object or component whose ancestor also goes is freed with that ancestor's tree.
        std::vector<GameObject*> roots;
        for (GameObject* o : std::exchange(destroyObjects_, {}))
            if (const Transform* p = o->transform_.parent_; !p || !DestroyQueued(*p->owner_))
                roots.push_back(o);
        std::vector<Component*> components;
        for (Component* c : std::exchange(destroyComponents_, {}))
            if (!DestroyQueued(*c->owner_)) components.push_back(c);

        // The doomed trees as they stand, each object once, parents first. Hooks may move objects
        // about: one that leaves a doomed tree has run its hooks and goes all the same, and one put
        // under a doomed object goes too, after its own hooks.
        std::vector<GameObject*>              doomed;
        std::unordered_set<const GameObject*> isDoomed;
        auto                                  gather = [&](auto& self, GameObject& o) -> void {
            // Goes on into the children of an object already listed, since a later gather has to
            // find what was newly put below it.
            if (isDoomed.insert(&o).second) doomed.push_back(&o);
            for (Transform* child : o.transform_.children_) self(self, *child->owner_);
        };
        for (GameObject* root : roots) gather(gather, *root);

        // Disable and destroy hooks: parent first, components in add order.
        auto finish = [&](Component& c) {
            scheduler_.StopAll(c.routines_);
            DisableComponent(c);
            // An object that was never active has had no creation hook, so its components get no
            // destroy hook either.
            if (c.created_) RunHook(c, Hook::Destroy, [&] { c.OnDestroy(); });
        };
        // Each round hooks only what the last gather added. With three doomed objects and a fourth
        // put under one of them by a hook, the first round covers 0 to 2, the gather appends the
        // fourth, and the second round covers just index 3.
        for (std::size_t hooked = 0; hooked < doomed.size();) {
            const std::size_t end = doomed.size();
            for (; hooked < end; ++hooked) {
                GameObject& o = *doomed[hooked];
                for (std::size_t i = 0; i < o.components_.size(); ++i) finish(*o.components_[i]);
            }
            for (std::size_t i = 0; i < end; ++i) gather(gather, *doomed[i]);
        }
        for (Component* c : components) finish(*c);
        Free(doomed, std::move(components));
    }
}

void Engine::Free(const std::vector<GameObject*>& objects, std::vector<Component*> components) {
    const std::unordered_set<const GameObject*> going(objects.begin(), objects.end());
    // A child put under a freed object from outside the list stays, as a root.
    for (GameObject* o : objects) {
        // Copied because SetParent takes the child out of the very list being walked.
        const std::vector<Transform*> children = o->transform_.children_;
        for (Transform* child : children)
            if (!going.contains(child->owner_)) child->SetParent(nullptr, true);
    }
    for (Component* c : components) {
        c->dying_ = true;
        scheduler_.StopAll(c->routines_);
    }
    PurgeDying(objects);

    for (Component* c : components) {
        auto& list = c->owner_->components_;
        auto  it   = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        // Moved out and erased first, so the component's destructor runs at the end of this turn,
        // when its owner's list no longer holds it.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
    for (GameObject* o : objects) {
        Transform& t = o->transform_;
        // Only links to what survives are cut. An object whose parent goes too keeps its link
        // until it is freed.
        if (!t.parent_) {
            o->scene_->RemoveRoot(*o);
        } else if (!going.contains(t.parent_->owner_)) {
            std::erase(t.parent_->children_, &t);
            t.parent_ = nullptr;
        }
    }
    // Children before their parents, so a component's destructor still sees its ancestors.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        std::unique_ptr<GameObject> doomed = (*it)->scene_->Release(**it);
    }
}

// Must run before anything is freed, as the engine's lists hold raw pointers. Components destroyed
// on their own have been marked by Free, so the same sweeps drop them.
void Engine::PurgeDying(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        o->dying_ = true;
        for (auto& c : o->components_) c->dying_ = true;
    }
    // A dying component starts no routine, so these end for good. By index: what a freed frame
    // does may add components.
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            scheduler_.StopAll(o->components_[i]->routines_);
    std::erase_if(frameList_, [](Component* c) { return c->dying_; });
    std::erase_if(lateList_, [](Component* c) { return c->dying_; });
    std::erase_if(pendingStarts_, [](const PendingStart& p) { return p.component->dying_; });
    std::erase_if(changes_, [](Transform* t) { return t->owner_->dying_; });
    std::erase_if(destroyObjects_, [](GameObject* o) { return o->dying_; });
    std::erase_if(destroyComponents_, [](Component* c) { return c->dying_; });
}

} // namespace vorrowdun::engine
