// The 32 physics layers: their names, and which pairs of layers meet (contacts, bodies resting,
// characters walking). Every pair meets until the scene data says otherwise; queries are not
// filtered by it, they take a layer mask.
#pragma once

#include "engine/physics/CollisionSpace.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

struct LayerName {
    int              layer;
    std::string_view name;
};

// Two named layers that do not meet.
struct LayerPairOff {
    std::string_view a;
    std::string_view b;
};

class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix();

    [[nodiscard]] bool Meet(int a, int b) const;
    // std::out_of_range for a layer outside 0..31.
    void SetMeet(int a, int b, bool meet);

    [[nodiscard]] const std::string& Name(int layer) const;
    void                             SetName(int layer, std::string name);
    [[nodiscard]] std::optional<int> Find(std::string_view name) const;
    // The named layers as a mask; std::invalid_argument for a name no layer has.
    [[nodiscard]] LayerMask Mask(std::initializer_list<std::string_view> names) const;

    // Replaces everything: names from `names`, every pair meeting except `off`. Names must be
    // unique and the pairs must name layers of the table (std::invalid_argument otherwise).
    void Load(std::span<const LayerName> names, std::span<const LayerPairOff> off);

private:
    [[nodiscard]] int NamedLayer(std::string_view name) const;

    std::array<std::string, kLayers> names_;
    std::array<LayerMask, kLayers>   meets_; // bit b of row a: layers a and b meet
};

} // namespace vorrowdun::engine
