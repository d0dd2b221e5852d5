// A behaviour attached to a game object. The engine calls its hooks through the lifecycle:
// creation -> enable -> start (once, before its first frame) -> per frame -> late per frame ->
// disable -> destroy. Every hook runs guarded: a throw ends only that call.
#pragma once

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

class GameObject;
class Transform;
class Collider; // defined by engine/physics

// The engine's calls into a component, as traces and logs name them.
enum class Hook : std::uint8_t {
    Create,
    Enable,
    Start,
    Frame,
    LateFrame,
    Disable,
    Destroy,
    ApplicationPause,
    ApplicationQuit,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    Message,
    Routine,
    Call, // a module's callback run through ComponentHooks::Call
};
[[nodiscard]] std::string_view HookName(Hook hook);

namespace detail {
// The object a component under construction is being added to, so that its constructor can
// already reach gameObject().
inline GameObject* constructingOwner = nullptr;
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform&  transform() const;

    // The component's own switch; its enable and disable hooks run when the effective state
    // (switched on, object active in the hierarchy) changes.
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void               SetEnabled(bool on);
    [[nodiscard]] bool ActiveAndEnabled() const;
    // Whether its start hook has run.
    [[nodiscard]] bool Started() const { return started_; }

    [[nodiscard]] std::string TypeName() const;

    // Routines. Starting one runs its body to its first wait inside the call; on an object not
    // active in the hierarchy it is a logged no-op. Deactivating the object (or an ancestor)
    // ends them all; a routine stopped from inside its own step ends at its next suspension.
    RoutineHandle      StartRoutine(Routine routine);
    RoutineHandle      StartRoutine(std::string name, Routine routine);
    void               StopRoutine(std::string_view name); // every routine of that name here
    void               StopRoutine(RoutineHandle handle);
    void               StopAllRoutines();
    [[nodiscard]] bool IsRoutineRunning(std::string_view name) const;

    // Registers a handler for messages delivered by name (DeliverByName, animation events).
    void OnMessage(std::string name, std::function<void(const MessageArg&)> handler);
    void OnMessage(std::string name, std::function<void()> handler);

protected:
    Component();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() { noFrameHook_ = true; }
    virtual void OnLateFrame() { noLateFrameHook_ = true; }
    virtual void OnDisable() {}
    // Only on an explicit Destroy; never when a scene unloads or the engine shuts down.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // A component that keeps this default hears no more stays after its first.
    virtual void OnTriggerStay(Collider& /*other*/) { noTriggerStay_ = true; }
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class Engine;
    friend class GameObject;
    friend struct ComponentHooks;
    friend int DeliverByName(GameObject& target, std::string_view name, const MessageArg& arg);

    GameObject* owner_;
    bool        enabled_         = true;
    bool        created_         = false; // creation hook has run
    bool        live_            = false; // enable hook has run without a matching disable
    bool        started_         = false;
    bool        startQueued_     = false;
    bool        destroyQueued_   = false;
    bool        dying_           = false; // being freed: every engine list drops it
    bool        noFrameHook_     = false; // found not to override OnFrame
    bool        noLateFrameHook_ = false;
    bool        noTriggerStay_   = false; // found not to override OnTriggerStay
    RoutineList routines_;                // the routines it owns

    std::vector<std::pair<std::string, std::function<void(const MessageArg&)>>> messageHandlers_;
};

// The sanctioned way for engine modules (physics, UI, animation) and game code that asks other
// components in turn to call a component: traced and guarded like the engine's own calls.
struct ComponentHooks {
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerStay(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    // False once the component was found to keep the default stay hook.
    [[nodiscard]] static bool HearsTriggerStay(const Component& c) { return !c.noTriggerStay_; }
    // Runs any callback of a module on `c` under the guard, logged as "<Type>.<what>".
    static bool Call(Component& c, std::string_view what, const std::function<void()>& f);
};

} // namespace vorrowdun::engine
