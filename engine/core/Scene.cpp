/*
 * Keeps the objects a scene owns and turns registered builder functions into live objects, for a
 * whole scene or a single template. Both kinds of build take the same path: point buildTarget_ at
 * the receiving scene, raise building_, run the builder under Guarded, put both back, then run the
 * creation and enable steps once the objects exist. A template instantiated inside another build
 * leaves those last steps to the outer one. The free functions hand their arguments to the current
 * engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <numeric>

namespace vorrowdun::engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

// New objects go to the end of owned_, and InstantiateAt relies on that to tell which ones a build
// made. The stored index lets Release find the slot without a search.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_      = this;
    object->ownedIndex_ = owned_.size();
    owned_.push_back(std::move(object));
}

// Fills the freed slot with the last entry, which costs no search but loses the order of owned_:
// of four objects, releasing index 1 moves the one at 3 to 1. The object must belong to this
// scene, since its index is used unchecked.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const std::size_t           i   = object.ownedIndex_;
    std::unique_ptr<GameObject> out = std::move(owned_[i]);
    // For the last object the slot is already moved from, so writing an index through it would
    // dereference null.
    if (i + 1 != owned_.size()) {
        owned_[i]              = std::move(owned_.back());
        owned_[i]->ownedIndex_ = i;
    }
    owned_.pop_back();
    return out;
}

// Keeps the other roots in order and ignores an object that is not a root. A reverse iterator's
// base() points one past its element, hence the std::next.
void Scene::RemoveRoot(GameObject& object) {
    auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

// ---------------------------------------------------------------- loading

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    if (sceneDefs_.contains(buildIndex))
        Log::Warn("scene " + std::to_string(buildIndex) + " registered again");
    sceneDefs_[buildIndex] = SceneDef{std::move(name), std::move(build)};
}

void Engine::RequestLoad(int buildIndex, bool additive) {
    // BuildScene looks the index up with at(), which throws for an unknown one, so it is checked
    // before it is queued.
    if (!HasScene(buildIndex)) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    loadRequests_.push_back({buildIndex, additive});
}

void Engine::LoadSceneNow(int buildIndex, bool additive) {
    if (inFrame_) throw std::logic_error("LoadSceneNow inside a frame; use LoadScene");
    if (!HasScene(buildIndex)) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    RunLoads({{buildIndex, additive}});
    // No end of frame follows to do this, as the load runs outside any frame.
    scheduler_.DropEnded();
}

void Engine::RunLoads(std::vector<LoadRequest> batch) {
    // A scene loaded alone replaces everything requested before it.
    auto alone = std::find_if(batch.rbegin(), batch.rend(), [](const LoadRequest& r) { return !r.additive; });
    if (alone != batch.rend()) {
        // Keeps the last lone request and what follows it: of A alone, B added, C alone, D added,
        // just C and D are built.
        batch.erase(batch.begin(), std::next(alone).base());
        for (auto& s : scenes_) DropScene(*s);
        scenes_.clear();
        activeScene_ = nullptr;
    }
    std::vector<Scene*> built;
    for (const LoadRequest& r : batch) {
        Scene* s = BuildScene(r.buildIndex);
        built.push_back(s);
        // Empty after a lone load has cleared it, so the lone scene, first in the batch, becomes
        // active; scenes added later leave it as it is.
        if (!activeScene_) activeScene_ = s;
    }
    RunCreationPhase(built);
}

Scene* Engine::BuildScene(int buildIndex) {
    const SceneDef& def = sceneDefs_.at(buildIndex);
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(buildIndex, def.name)));
    Scene* scene       = scenes_.back().get();
    Scene* outerTarget = std::exchange(buildTarget_, scene);
    ++building_;
    Guarded("building scene '" + def.name + "'", def.build);
    --building_;
    buildTarget_ = outerTarget;
    return scene;
}

void Engine::RunCreationPhase(const std::vector<Scene*>& built) {
    // Every object of every scene of the step exists; creation runs in script order, then
    // hierarchy order, and each component's enable follows its creation.
    std::vector<Component*> list;
    for (Scene* s : built) {
        std::vector<GameObject*> tree;
        for (GameObject* root : s->roots_) CollectTree(*root, tree);
        for (GameObject* o : tree) {
            if (!o->activeInHierarchy_) continue;
            for (auto& c : o->components_) list.push_back(c.get());
        }
    }
    // Numbers are reserved by place in the unsorted list, while creation runs in sorted order.
    // With nextSeq_ at 10 and priorities 0, -5, 0, the second component is created first yet is
    // enabled with 11, and nextSeq_ is already 13 before the first creation.
    const std::uint64_t base = nextSeq_;
    nextSeq_ += list.size();
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CreationPriority(*list[a]) < CreationPriority(*list[b]);
    });
    for (std::size_t i : order) {
        Component&  c = *list[i];
        GameObject& o = *c.owner_;
        // A hook run earlier in this loop may have created the component or deactivated its
        // object.
        if (c.created_ || !o.activeInHierarchy_) continue;
        CreateComponent(c);
        // Checked again, as the component's own creation may have disabled it or deactivated its
        // object.
        if (c.enabled_ && o.activeInHierarchy_) EnableComponent(c, base + i);
    }
}

void Engine::DropScene(Scene& scene) {
    // No hooks: the scene's objects simply cease, routines first.
    std::vector<GameObject*> all;
    for (GameObject* root : scene.roots_) CollectTree(*root, all);
    PurgeDying(all);
    scene.roots_.clear();
    // Last collected, first freed. Release takes each object out of owned_ before its destructor
    // runs at the end of the pass.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        std::unique_ptr<GameObject> doomed = scene.Release(**it);
    }
    scene.owned_.clear();
}

int Engine::ActiveSceneIndex() const {
    return activeScene_ ? activeScene_->buildIndex_ : -1;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->buildIndex_ >= 0) out.push_back(s.get());
    return out;
}

void RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    Engine::Current().RegisterScene(buildIndex, std::move(name), std::move(build));
}
bool HasScene(int buildIndex) {
    return Engine::Current().HasScene(buildIndex);
}
void LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}
void LoadSceneAdditive(int buildIndex) {
    Engine::Current().LoadSceneAdditive(buildIndex);
}
void LoadSceneNow(int buildIndex, bool additive) {
    Engine::Current().LoadSceneNow(buildIndex, additive);
}
int ActiveSceneIndex() {
    return Engine::Current().ActiveSceneIndex();
}

std::vector<int> LoadedSceneIndices() {
    std::vector<int> out;
    for (Scene* s : Engine::Current().LoadedScenes()) out.push_back(s->BuildIndex());
    return out;
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(std::string name, std::function<GameObject&()> build) {
    if (templates_.contains(name)) Log::Warn("template '" + name + "' registered again");
    templates_[std::move(name)] = std::move(build);
}

bool Engine::HasTemplate(std::string_view name) const {
    return templates_.contains(std::string(name));
}

std::vector<std::string> Engine::TemplateNames() const {
    std::vector<std::string> names;
    names.reserve(templates_.size());
    for (const auto& kv : templates_) names.push_back(kv.first);
    std::sort(names.begin(), names.end());
    return names;
}

GameObject* Engine::Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return InstantiateAt(name, parent, &position, &rotation);
}

GameObject* Engine::Instantiate(std::string_view name, Transform* parent) {
    return InstantiateAt(name, parent, nullptr, nullptr);
}

GameObject* Engine::InstantiateAt(std::string_view name, Transform* parent, const Vector3* position,
                                  const Quaternion* rotation) {
    auto it = templates_.find(std::string(name));
    if (it == templates_.end()) {
        Log::Error("no template named '" + std::string(name) + "'");
        return nullptr;
    }
    Scene&            target      = SceneForNewObject(parent);
    const bool        outerBuild  = building_ > 0;
    const std::size_t mark        = target.owned_.size();
    // Builds nest, as a builder may instantiate further templates, so the outer target is saved
    // and put back.
    Scene*            outerTarget = std::exchange(buildTarget_, &target);
    ++building_;
    GameObject* root = nullptr;
    Guarded("building template '" + std::string(name) + "'", [&] { root = &it->second(); });
    --building_;
    buildTarget_ = outerTarget;
    std::vector<GameObject*> made; // every object the build made, in the order made
    for (std::size_t i = mark; i < target.owned_.size(); ++i) made.push_back(target.owned_[i].get());
    if (!root) {
        // A failed build leaves nothing behind.
        Free(made, {});
        return nullptr;
    }
    // The parent comes first because SetPosition and SetRotation turn world values into local ones
    // through it. Passing false keeps the template's local placement where no world value is
    // given.
    if (parent) root->transform_.SetParent(parent, false);
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    // Inside an outer build no hook may run yet; that build's own creation step comes after all
    // its objects exist.
    if (!outerBuild) {
        // The root's tree, then any other roots the build made (templates it instantiated on
        // their own), in the order they were made.
        std::vector<GameObject*> tree;
        CollectTree(*root, tree);
        for (GameObject* o : made)
            if (o != root && !o->transform_.parent_) CollectTree(*o, tree);
        // Objects that are inactive, themselves or through an ancestor, are left out of this
        // activation.
        std::erase_if(tree, [](GameObject* o) { return !o->activeInHierarchy_; });
        Activate(tree);
    }
    return root;
}

void RegisterTemplate(std::string name, std::function<GameObject&()> build) {
    Engine::Current().RegisterTemplate(std::move(name), std::move(build));
}
bool HasTemplate(std::string_view name) {
    return Engine::Current().HasTemplate(name);
}
std::vector<std::string> TemplateNames() {
    return Engine::Current().TemplateNames();
}
GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation, Transform* parent) {
    return Engine::Current().Instantiate(name, position, rotation, parent);
}
GameObject* Instantiate(std::string_view name, Transform* parent) {
    return Engine::Current().Instantiate(name, parent);
}

} // namespace vorrowdun::engine
