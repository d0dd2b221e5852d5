/*
 * Stores an object's tag, layer, active flag and components, and reports changes to the current
 * engine, which keeps the tag index and change list and runs the hooks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

#include <stdexcept>
#include <string>

namespace vorrowdun::engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // A tagged object needs a living engine here: Current() throws without one, and a throw from a
    // destructor ends the program.
    if (!tag_.empty()) Engine::Current().index_.Retag(*this, tag_, {});
}

void GameObject::SetTag(std::string tag) {
    // Must come before the move, which empties the new tag.
    Engine::Current().index_.Retag(*this, tag_, tag);
    tag_ = std::move(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    // Physics keeps each collider's layer with its shape and refreshes both from the change list.
    Engine::Current().RecordTransformChange(transform_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().ActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Stored before Attached, so hooks run there already find it through GetComponent.
    components_.push_back(std::move(c));
    Engine::Current().Attached(ref);
    return ref;
}

Component& GameObject::ComponentAt(int index) const {
    return *At(components_, index, "component index");
}

} // namespace vorrowdun::engine
