// What the defences keep of the things inside their triggers: a tower's range, a trap's bite.
// Each thing is listed once, in the order it came; what left is taken off the list.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vorrowdun {

class CreatureBase;

// The T on the other collider's object when that object has `tag`, else nullptr.
template <class T> [[nodiscard]] T* TaggedOn(engine::Collider& other, std::string_view tag) {
    return other.gameObject().CompareTag(tag) ? other.gameObject().GetComponent<T>() : nullptr;
}

// Adds `thing` at the end unless it is listed already.
template <class T> void ListOnce(std::vector<engine::Ref<T>>& list, T& thing) {
    if (std::find(list.begin(), list.end(), engine::Ref<T>(&thing)) == list.end()) list.emplace_back(&thing);
}

template <class T> void Unlist(std::vector<engine::Ref<T>>& list, T* thing) {
    if (thing) std::erase(list, engine::Ref<T>(thing));
}

// What came in (`inside`) is listed once, what left taken off; nothing for none.
template <class T> void TrackOnce(std::vector<engine::Ref<T>>& list, T* thing, bool inside) {
    if (!thing) return;
    if (inside)
        ListOnce(list, *thing);
    else
        Unlist(list, thing);
}

// Goes over the list in order: what `keep` accepts gets `act`, the rest is taken off the list
// (the next one takes its place).
template <class T, class Keep, class Act>
void PassOver(std::vector<engine::Ref<T>>& list, Keep keep, Act act) {
    for (std::size_t i = 0; i < list.size();) {
        const engine::Ref<T> thing = list[i];
        if (!keep(thing)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        act(*thing);
        ++i;
    }
}

// The child of a tower that holds its range sphere.
inline constexpr const char* kRangePath = "Range";
// The tower's range sphere gets `radius`.
void SizeRange(engine::Transform& tower, float radius);
// Where the tower's range is measured from: the centre of its sphere, else the tower itself.
[[nodiscard]] engine::Vector3 RangeCentre(engine::Transform& tower);

// Whether a listed creature is still to be dealt with: it lives and is shown. One hidden alive
// (an event animal that vanished, a boss sent away) counts as gone.
[[nodiscard]] bool Standing(const engine::Ref<CreatureBase>& creature);

} // namespace vorrowdun
