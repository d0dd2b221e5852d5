/*
 * Keeps unordered lists of objects by tag and of components by kind, and sorts query results only
 * on request. Retag moves an object between tag lists in constant time apart from the hash lookup,
 * using the slot number stored in the object. FindOrder and FirstInFindOrder build a key for each
 * object from its scene's place and its ancestors' placement stamps, then compare keys. The lists
 * hold plain pointers and own nothing, so an object or component must be taken out before it is
 * freed.
 */
#include "engine/core/ObjectIndex.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace vorrowdun::engine {

namespace {

// Where an object stands in find order: its scene's place, then the placement stamps of its
// root and of every transform down to it. Comparing two keys element by element, a shorter one
// that is a prefix of the other first, is the order of a depth-first walk.
void FindOrderKey(GameObject& object, std::span<const Scene* const> scenes, std::vector<std::uint64_t>& key) {
    key.clear();
    const Transform* t = &object.GetTransform();
    // Collected from the object up to its root and reversed at the end. An object stamped 9 under
    // a root stamped 5 in the second scene gives 9, 5, 1 and then the key 1, 5, 9.
    for (; t->Parent(); t = t->Parent()) key.push_back(ObjectIndex::PlacementOf(*t));
    key.push_back(ObjectIndex::PlacementOf(*t));
    // The scene is read from the root transform's object, not from the object asked about.
    const Scene* scene = t->gameObject().GetScene();
    const auto   at    = std::find(scenes.begin(), scenes.end(), scene);
    if (at == scenes.end()) throw std::logic_error("an indexed object belongs to no scene in find order");
    key.push_back(static_cast<std::uint64_t>(at - scenes.begin()));
    std::reverse(key.begin(), key.end());
}

} // namespace

void ObjectIndex::Retag(GameObject& object, std::string_view from, std::string_view to) {
    if (from == to) return;
    if (!from.empty()) {
        const auto it = tags_.find(from);
        if (it == tags_.end()) throw std::logic_error("a tagged object is missing from the tag index");
        std::vector<GameObject*>& list = it->second;
        const std::size_t         slot = object.tagSlot_;
        // The slot is checked against the list before use, since a stale one would remove some
        // other object.
        if (slot >= list.size() || list[slot] != &object)
            throw std::logic_error("a tagged object is missing from the tag index");
        // Fills the gap with the last entry, which must then learn its new slot. Removing a from
        // [a, b, c] leaves [c, b] with c at slot 0; when the object is itself last, both
        // assignments change nothing.
        list[slot]           = list.back();
        list[slot]->tagSlot_ = slot;
        list.pop_back();
        // Drops the emptied list, so tags no longer in use don't pile up in the map.
        if (list.empty()) tags_.erase(it);
    }
    if (!to.empty()) {
        auto it = tags_.find(to);
        if (it == tags_.end()) it = tags_.emplace(std::string(to), std::vector<GameObject*>{}).first;
        // The slot must be the size before the push, which is the index the object is about to
        // get.
        object.tagSlot_ = it->second.size();
        it->second.push_back(&object);
    }
}

std::span<GameObject* const> ObjectIndex::Tagged(std::string_view tag) const {
    const auto it = tags_.find(tag);
    if (it == tags_.end()) return {};
    // The span views the live list: a Retag that adds to or removes from this tag can invalidate
    // it, so copy it before changing tags in a loop.
    return it->second;
}

void ObjectIndex::List(Component& c, std::type_index kind) {
    // Listing a component twice under one kind stores it twice; Unlist then removes both entries.
    listed_[kind].push_back(&c);
}

void ObjectIndex::Unlist(Component& c, std::type_index kind) {
    const auto it = listed_.find(kind);
    if (it == listed_.end()) return;
    std::erase(it->second, &c);
}

std::span<Component* const> ObjectIndex::Listed(std::type_index kind) const {
    const auto it = listed_.find(kind);
    if (it == listed_.end()) return {};
    return it->second;
}

std::uint64_t ObjectIndex::PlacementOf(const Transform& t) {
    return t.placement_;
}

std::vector<std::size_t> ObjectIndex::FindOrder(std::span<GameObject* const>  objects,
                                                std::span<const Scene* const> scenes) {
    std::vector<std::size_t> order(objects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // With fewer than two objects no key is built, so the scene check in FindOrderKey doesn't run
    // either.
    if (objects.size() < 2) return order;
    // Every key in one buffer; `spans` tells where each starts and how long it is.
    std::vector<std::uint64_t>                       keys;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<std::uint64_t>                       key;
    spans.reserve(objects.size());
    for (GameObject* o : objects) {
        FindOrderKey(*o, scenes, key);
        spans.emplace_back(keys.size(), key.size());
        keys.insert(keys.end(), key.begin(), key.end());
    }
    // Sorts positions rather than objects, so callers can reorder parallel data. Keys 0, 5, 9 and
    // 0, 5 give the order 1, 0: the parent comes before its child.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto ka = keys.begin() + static_cast<std::ptrdiff_t>(spans[a].first);
        const auto kb = keys.begin() + static_cast<std::ptrdiff_t>(spans[b].first);
        return std::lexicographical_compare(ka, ka + static_cast<std::ptrdiff_t>(spans[a].second), kb,
                                            kb + static_cast<std::ptrdiff_t>(spans[b].second));
    });
    return order;
}

GameObject* ObjectIndex::FirstInFindOrder(std::span<GameObject* const>  objects,
                                          std::span<const Scene* const> scenes) {
    if (objects.empty()) return nullptr;
    if (objects.size() == 1) return objects.front();
    GameObject*                best = nullptr;
    std::vector<std::uint64_t> bestKey;
    std::vector<std::uint64_t> key;
    for (GameObject* o : objects) {
        FindOrderKey(*o, scenes, key);
        // The strict comparison keeps the earlier object when keys are equal.
        if (!best || std::lexicographical_compare(key.begin(), key.end(), bestKey.begin(), bestKey.end())) {
            best = o;
            // The swap hands the old best buffer back for reuse; FindOrderKey clears it before
            // filling it.
            std::swap(bestKey, key);
        }
    }
    return best;
}

} // namespace vorrowdun::engine
