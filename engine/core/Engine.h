// The engine: one at a time. It owns the scenes and their objects, the services of the modules,
// the clock, the random source and the routines, and runs one frame per Tick:
//   input -> platform queue -> UI pointer dispatch -> pending starts -> physics -> pending starts
//   -> per frame -> navigation -> routines -> animation -> late per frame -> end-of-frame waits
//   -> deferred destroys -> scene loads -> settings flush.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptOrder.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vorrowdun::engine {

// The steps of a frame that modules fill with handlers.
enum class FrameStep : std::uint8_t {
    Input,
    PlatformQueue,
    UiDispatch,
    Physics,
    Navigation,
    Animation,
    SettingsFlush,
};
inline constexpr int kFrameStepCount = 7;

class Engine {
public:
    // Makes this engine the current one; a second while one lives throws std::logic_error.
    Engine();
    // Frees every routine, then every object (no hooks), then the services.
    ~Engine();
    Engine(const Engine&)            = delete;
    Engine& operator=(const Engine&) = delete;

    // std::logic_error when there is none.
    [[nodiscard]] static Engine& Current() {
        if (!current_) ThrowNoEngine();
        return *current_;
    }
    [[nodiscard]] static bool HasCurrent() { return current_ != nullptr; }
    // A process-wide number never given to two engines.
    [[nodiscard]] std::uint64_t Epoch() const { return epoch_; }

    // ---- the frame
    // Runs one frame of dt seconds (unscaled; below 0 counts as 0, above kLongestFrame as
    // kLongestFrame).
    void               Tick(double dt);
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
    void               RequestQuit() { quitRequested_ = true; }
    // Reach every live component, kept objects included.
    void SendApplicationPause(bool paused);
    // Runs the quit hooks, then the settings flush; once per engine.
    void               SendApplicationQuit();
    [[nodiscard]] bool QuitSent() const { return quitSent_; }
    // Handlers of one step run in the order added, each guarded.
    void AddStepHandler(FrameStep step, std::function<void()> handler);

    // ---- services: one per type, made on first use, freed after every object
    template <class T> T& Service();

    // ---- time
    [[nodiscard]] double Now() const { return now_; }
    [[nodiscard]] double UnscaledNow() const { return unscaledNow_; }
    [[nodiscard]] float  Delta() const { return delta_; }
    // The scaled frame time as the clock adds it up (physics steps by it).
    [[nodiscard]] double        ExactDelta() const { return exactDelta_; }
    [[nodiscard]] float         UnscaledDelta() const { return unscaledDelta_; }
    [[nodiscard]] float         TimeScale() const { return timeScale_; }
    void                        SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    [[nodiscard]] std::uint64_t Frame() const { return frame_; }
    [[nodiscard]] RandomSource& Random() { return random_; }

    // ---- objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the frame's destroy step: disable and destroy hooks run there, and handles
    // read null from then on.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Moves the object's whole tree to the kept-across-loads set.
    void KeepAcrossLoads(GameObject& object);
    // Visits objects in find order: the kept set, then scenes in load-request order, each
    // depth-first from its roots; only objects active in the hierarchy unless asked.
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false) const;
    // Active objects with the tag, in find order, from the tag index.
    [[nodiscard]] GameObject*              FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // Components of a kind that keeps a list of itself (the canvases list themselves from
    // construction to destruction): those on active objects, in find order.
    void ListComponent(Component& c, std::type_index kind) { index_.List(c, kind); }
    void UnlistComponent(Component& c, std::type_index kind) { index_.Unlist(c, kind); }
    template <class T> [[nodiscard]] std::vector<T*> Listed() const;
    // By name, or by a path from a root ("Canvas/Window/Close").
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    // Transforms whose world pose (or whose object's layer) changed since the last drain, each
    // once, in order of change.
    [[nodiscard]] std::vector<Transform*> DrainTransformChanges();
    [[nodiscard]] bool                    HasTransformChanges() const { return !changes_.empty(); }

    // ---- scenes
    void               RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    [[nodiscard]] bool HasScene(int buildIndex) const { return sceneDefs_.contains(buildIndex); }
    void               LoadScene(int buildIndex) { RequestLoad(buildIndex, false); }
    void               LoadSceneAdditive(int buildIndex) { RequestLoad(buildIndex, true); }
    // Outside a frame only (std::logic_error inside one).
    void                              LoadSceneNow(int buildIndex, bool additive = false);
    [[nodiscard]] int                 ActiveSceneIndex() const;
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;
    [[nodiscard]] Scene&              KeptSet() { return *kept_; }

    // ---- templates
    void               RegisterTemplate(std::string name, std::function<GameObject&()> build);
    [[nodiscard]] bool HasTemplate(std::string_view name) const;
    // Every registered name, sorted (tests check each template).
    [[nodiscard]] std::vector<std::string> TemplateNames() const;
    GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation, Transform* parent);
    GameObject* Instantiate(std::string_view name, Transform* parent);

    // ---- routines: every component's, which Component's calls reach
    [[nodiscard]] RoutineScheduler& Routines() { return scheduler_; }

    // ---- order and tracing
    void SetScriptOrder(std::vector<ScriptOrderRow> rows);
    // Called before every hook the engine runs on a component (tests record the order). Before a
    // Call hook it runs inside that call's guard, so a test can make the call fail by throwing.
    void SetHookObserver(std::function<void(const Component&, Hook)> observer) {
        observer_ = std::move(observer);
    }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend struct ComponentHooks;
    friend int DeliverByName(GameObject& target, std::string_view name, const MessageArg& arg);

    struct SceneDef {
        std::string           name;
        std::function<void()> build;
    };
    struct LoadRequest {
        int  buildIndex;
        bool additive;
    };
    struct PendingStart {
        Component*    component;
        std::uint64_t seq;
    };
    struct ServiceSlot {
        void* object;
        void (*destroy)(void*);
    };

    [[noreturn]] static void ThrowNoEngine();
    // The kept set, then the scenes in load-request order.
    [[nodiscard]] std::vector<const Scene*> ScenesInFindOrder() const;
    [[nodiscard]] std::vector<Component*>   ListedOf(std::type_index kind) const;
    // The object and its descendants, depth-first, parents first.
    static void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    // True when the object or one of its ancestors is queued for destruction.
    [[nodiscard]] static bool DestroyQueued(const GameObject& object);

    // hooks: traced, and guarded so that a throw ends only that call
    template <class F> bool RunHook(Component& c, Hook hook, F&& f, std::string_view detail = {}) {
        if (observer_) observer_(c, hook);
        try {
            f();
            return true;
        } catch (...) {
            HookFailed(c, hook, detail, std::current_exception());
            return false;
        }
    }
    void HookFailed(const Component& c, Hook hook, std::string_view detail, std::exception_ptr error) const;
    void CreateComponent(Component& c);
    void EnableComponent(Component& c, std::uint64_t seq);
    void DisableComponent(Component& c);
    void QueueStart(Component& c, std::uint64_t seq);
    void RunPendingStarts();
    void RunFrameHooks(bool late);
    void RunSteps(FrameStep step);
    // Handles to every component whose enable hook has run, in find order.
    [[nodiscard]] std::vector<Ref<Component>> LiveComponents() const;

    // activation
    void                 Attached(Component& c);
    void                 ActiveChanged(GameObject& object);
    void                 Activate(const std::vector<GameObject*>& objects);
    void                 Deactivate(const std::vector<GameObject*>& objects);
    void                 Reparented(GameObject& object);
    [[nodiscard]] Scene& SceneForNewObject(Transform* parent);
    void                 MoveTree(GameObject& root, Scene& to);

    // destruction
    void RunDestroys();
    // Frees exactly these objects (parents before children) and components, without hooks.
    void Free(const std::vector<GameObject*>& objects, std::vector<Component*> components);
    // Marks the objects and their components dying, then ends the routines of every dying
    // component and drops everything dying from the engine's lists.
    void PurgeDying(const std::vector<GameObject*>& objects);

    // scenes
    void              RequestLoad(int buildIndex, bool additive);
    void              RunLoads(std::vector<LoadRequest> batch);
    Scene*            BuildScene(int buildIndex);
    void              DropScene(Scene& scene);
    void              RunCreationPhase(const std::vector<Scene*>& built);
    [[nodiscard]] int CreationPriority(const Component& c) const;
    [[nodiscard]] int StartPriority(const Component& c) const;
    GameObject*       InstantiateAt(std::string_view name, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation);

    void RecordTransformChange(Transform& t);

    static inline Engine* current_ = nullptr;
    std::uint64_t         epoch_;

    // clock
    double        now_           = 0.0;
    double        unscaledNow_   = 0.0;
    double        exactDelta_    = 0.0;
    float         delta_         = 0.0f;
    float         unscaledDelta_ = 0.0f;
    float         timeScale_     = 1.0f;
    std::uint64_t frame_         = 0;
    bool          inFrame_       = false;
    bool          quitRequested_ = false;
    bool          quitSent_      = false;
    RandomSource  random_;

    // world
    std::unique_ptr<Scene>              kept_;
    std::vector<std::unique_ptr<Scene>> scenes_; // load-request order
    Scene*                              activeScene_ = nullptr;
    Scene*                              buildTarget_ = nullptr; // scene being built
    int                                 building_    = 0;       // scene/template builds running
    std::vector<GameObject*>            destroyObjects_;
    std::vector<Component*>             destroyComponents_;
    std::vector<Transform*>             changes_;
    ObjectIndex                         index_;

    // lifecycle
    std::vector<PendingStart>                           pendingStarts_;
    std::uint64_t                                       nextSeq_ = 0;
    std::vector<Component*>                             frameList_;
    std::vector<Component*>                             lateList_;
    std::unordered_map<std::type_index, ScriptOrderRow> scriptOrder_;
    std::function<void(const Component&, Hook)>         observer_;
    // A deque: a handler may add handlers to its own step, and must stay where it is meanwhile.
    std::array<std::deque<std::function<void()>>, kFrameStepCount> stepHandlers_;
    std::unordered_map<int, SceneDef>                              sceneDefs_;
    std::unordered_map<std::string, std::function<GameObject&()>>  templates_;
    std::vector<LoadRequest>                                       loadRequests_;

    // every routine; declared after the observer it calls
    RoutineScheduler scheduler_{*this, observer_};

    // services, in construction order
    std::vector<ServiceSlot>                         services_;
    std::unordered_map<std::type_index, std::size_t> serviceIndex_;
};

template <class T> T& Engine::Service() {
    const std::type_index key(typeid(T));
    if (auto it = serviceIndex_.find(key); it != serviceIndex_.end()) {
        return *static_cast<T*>(services_[it->second].object);
    }
    auto made = std::make_unique<T>();
    T&   ref  = *made;
    services_.push_back({made.release(), [](void* p) { delete static_cast<T*>(p); }});
    serviceIndex_[key] = services_.size() - 1;
    return ref;
}

template <class T> std::vector<T*> Engine::Listed() const {
    std::vector<T*> out;
    for (Component* c : ListedOf(std::type_index(typeid(T)))) out.push_back(static_cast<T*>(c));
    return out;
}

// The current engine's service of type T.
template <class T> T& GetService() {
    return Engine::Current().Service<T>();
}

} // namespace vorrowdun::engine
