// A scene object: name, tag, layer, active flag, transform and components. Objects belong to a
// scene (or to the kept-across-loads set) and are made with CreateObject or Instantiate.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void                             SetName(std::string name) { name_ = std::move(name); }
    // "" is no tag.
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void                             SetTag(std::string tag);
    [[nodiscard]] bool               CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int                Layer() const { return layer_; }
    // 0..31; std::out_of_range otherwise.
    void SetLayer(int layer);

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Enable and disable hooks run parent first, then children depth-first, then components in
    // add order. The first activation of an object runs its components' creation first.
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] Scene*     GetScene() const { return scene_; }

    // Adds a component; on an active object outside a scene or template build its creation and
    // enable hooks run inside the call.
    template <class T, class... A> T& AddComponent(A&&... args);

    // The first component of type T (or derived from it), or nullptr.
    template <class T> [[nodiscard]] T*              GetComponent() const;
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const;
    // On this object or its descendants, depth-first; by default only active objects.
    template <class T> [[nodiscard]] T*              GetComponentInChildren(bool includeInactive = false);
    template <class T> [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    // On this object or the nearest ancestor that has one.
    template <class T> [[nodiscard]] T* GetComponentInParent();

    [[nodiscard]] int        ComponentCount() const { return static_cast<int>(components_.size()); }
    [[nodiscard]] Component& ComponentAt(int index) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class ObjectIndex;
    explicit GameObject(std::string name);

    Component&              Attach(std::unique_ptr<Component> c);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly);

    std::string                             name_;
    std::string                             tag_;
    int                                     layer_             = 0;
    bool                                    activeSelf_        = true;
    bool                                    activeInHierarchy_ = true;
    bool                                    destroyQueued_     = false;
    bool                                    dying_             = false;
    Scene*                                  scene_             = nullptr;
    std::size_t                             ownedIndex_        = 0; // place in the scene's list
    std::size_t                             tagSlot_           = 0; // place in its tag's list
    Transform                               transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A> T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    GameObject* outer         = detail::constructingOwner;
    detail::constructingOwner = this;
    std::unique_ptr<T> created;
    try {
        created = std::make_unique<T>(std::forward<A>(args)...);
    } catch (...) {
        detail::constructingOwner = outer;
        throw;
    }
    detail::constructingOwner = outer;
    T& ref                    = *created;
    Attach(std::move(created));
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->dying_) continue;
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->dying_) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->dying_) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_.children_) {
        child->owner_->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->Parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

} // namespace vorrowdun::engine
