// The engine's indexes of its objects: the objects that carry each tag, and the components kept
// on a list of their kind (the canvases). Lookups then cost what they find, not the number of
// objects in the scenes. Neither index keeps an order: a query puts what it finds into find
// order (kept set, then scenes in load-request order, each depth-first), so reparenting, hiding
// and loading need no upkeep here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vorrowdun::engine {

class Component;
class GameObject;
class Scene;
class Transform;

class ObjectIndex {
public:
    // ---- tags ("" is no tag and is not indexed); an object leaves its tag's list when it is freed
    void Retag(GameObject& object, std::string_view from, std::string_view to);
    [[nodiscard]] std::span<GameObject* const> Tagged(std::string_view tag) const;

    // ---- listed components, by kind
    void                                      List(Component& c, std::type_index kind);
    void                                      Unlist(Component& c, std::type_index kind);
    [[nodiscard]] std::span<Component* const> Listed(std::type_index kind) const;

    // A number larger than any given before, stamped on a transform whenever it is put last
    // among its siblings (or among its scene's roots): siblings stand in the order of their stamps.
    [[nodiscard]] static std::uint64_t NextPlacement() { return ++lastPlacement_; }
    [[nodiscard]] static std::uint64_t PlacementOf(const Transform& t);

    // The positions of `objects` in find order (equal objects keep their order). `scenes` lists
    // the scenes in find order; every object must belong to one of them.
    [[nodiscard]] static std::vector<std::size_t> FindOrder(std::span<GameObject* const>  objects,
                                                            std::span<const Scene* const> scenes);
    // The object first in find order, or nullptr when there is none.
    [[nodiscard]] static GameObject* FirstInFindOrder(std::span<GameObject* const>  objects,
                                                      std::span<const Scene* const> scenes);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> tags_;
    std::unordered_map<std::type_index, std::vector<Component*>>                     listed_;

    static inline std::uint64_t lastPlacement_ = 0;
};

} // namespace vorrowdun::engine
