/*
 * Carries a component's own side of the lifecycle: its enabled switch, its routines and its
 * message handlers, with the hooks and the routine stepping handed to the current Engine. A change
 * of the switch is stored first, and the engine is asked for a hook only when the object's state
 * allows one; otherwise the stored flag is read when the object is activated. Messages reach
 * handlers by name through DeliverByName, and the calls of other modules come in through
 * ComponentHooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace vorrowdun::engine {

std::string_view HookName(Hook hook) {
    switch (hook) {
    case Hook::Create:
        return "OnCreate";
    case Hook::Enable:
        return "OnEnable";
    case Hook::Start:
        return "OnStart";
    case Hook::Frame:
        return "OnFrame";
    case Hook::LateFrame:
        return "OnLateFrame";
    case Hook::Disable:
        return "OnDisable";
    case Hook::Destroy:
        return "OnDestroy";
    case Hook::ApplicationPause:
        return "OnApplicationPause";
    case Hook::ApplicationQuit:
        return "OnApplicationQuit";
    case Hook::TriggerEnter:
        return "OnTriggerEnter";
    case Hook::TriggerStay:
        return "OnTriggerStay";
    case Hook::TriggerExit:
        return "OnTriggerExit";
    case Hook::Message:
        return "OnMessage";
    case Hook::Routine:
        return "routine";
    case Hook::Call:
        return "call";
    }
    return "?";
}

// The owner comes from detail::constructingOwner, which must be set before the constructor runs.
// That lets a derived constructor already use gameObject(), and a component made while it is null
// throws.
Component::Component() : owner_(detail::constructingOwner) {
    if (!owner_) throw std::logic_error("components are made with GameObject::AddComponent");
}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->GetTransform();
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

// typeid on *this gives the most derived type, except while Component's own constructor or
// destructor runs, when it gives Component itself.
std::string Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_  = on;
    Engine& e = Engine::Current();
    // In these states only the flag changes. A component switched off on a hidden object, for
    // example, still gets its creation hook when the object is shown, but Engine::Activate then
    // reads enabled_ and skips the enable hook.
    if (e.building_ > 0 || !created_ || !owner_->ActiveInHierarchy() || dying_) return;
    if (on) {
        // The new sequence number places a start not yet queued behind the earlier ones of equal
        // priority.
        e.EnableComponent(*this, e.nextSeq_++);
    } else {
        e.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    if (!owner_->ActiveInHierarchy() || dying_) {
        Log::Warn(TypeName() + ": routine '" + name + "' not started, '" + owner_->Name() + "' is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(*this, routines_, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    // With no routines this returns before Engine::Current is asked for, so it needs no running
    // engine; the other stops do the same.
    if (!routines_.Empty()) Engine::Current().Routines().StopNamed(routines_, name);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!routines_.Empty()) Engine::Current().Routines().Stop(routines_, handle);
}

void Component::StopAllRoutines() {
    if (!routines_.Empty()) Engine::Current().Routines().StopAll(routines_);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return !routines_.Empty() && Engine::Current().Routines().IsRunning(routines_, name);
}

void Component::OnMessage(std::string name, std::function<void(const MessageArg&)> handler) {
    messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
    OnMessage(std::move(name), [h = std::move(handler)](const MessageArg&) { h(); });
}

int DeliverByName(GameObject& target, std::string_view name, const MessageArg& arg) {
    if (!target.ActiveInHierarchy()) return 0;
    Engine& e = Engine::Current();
    int     n = 0;
    for (int i = 0; i < target.ComponentCount(); ++i) {
        Component& c = target.ComponentAt(i);
        if (!c.live_) continue;
        // By index with the size read again each turn, since a handler that registers another may
        // reallocate the vector. One added to this component under the same name is reached in
        // this same delivery.
        for (std::size_t j = 0; j < c.messageHandlers_.size(); ++j) {
            if (c.messageHandlers_[j].first != name) continue;
            // A copy: the handler may register more handlers while it runs.
            const auto handler = c.messageHandlers_[j].second;
            e.RunHook(
                c, Hook::Message, [&] { handler(arg); }, name);
            // Counts handlers called, so one whose throw was caught by the guard counts too.
            ++n;
        }
    }
    return n;
}

void ComponentHooks::TriggerEnter(Component& c, Collider& other) {
    Engine::Current().RunHook(c, Hook::TriggerEnter, [&] { c.OnTriggerEnter(other); });
}
void ComponentHooks::TriggerStay(Component& c, Collider& other) {
    Engine::Current().RunHook(c, Hook::TriggerStay, [&] { c.OnTriggerStay(other); });
}
void ComponentHooks::TriggerExit(Component& c, Collider& other) {
    Engine::Current().RunHook(c, Hook::TriggerExit, [&] { c.OnTriggerExit(other); });
}

bool ComponentHooks::Call(Component& c, std::string_view what, const std::function<void()>& f) {
    const Engine& e = Engine::Current();
    try {
        // Inside the guard: an observer that throws fails the call as the call itself would.
        if (e.observer_) e.observer_(c, Hook::Call);
        f();
        return true;
    } catch (...) {
        LogFailure(c.TypeName() + "." + std::string(what) + " on '" + c.gameObject().Name() + "'",
                   std::current_exception());
        return false;
    }
}

} // namespace vorrowdun::engine
