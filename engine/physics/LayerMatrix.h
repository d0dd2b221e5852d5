// The 32 physics layers: their names, and which pairs of layers meet (contacts, bodies resting,
// characters walking). Every pair meets until the scene data says otherwise; a pair may also be
// kept apart for contacts alone, its colliders still stopping each other. Queries are not
// filtered by it, they take a layer mask.
#pragma once

#include "engine/physics/CollisionSpace.h"

#include <array>
#include <cstdint>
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

// Two named layers that do not meet: not at all, or for contacts only.
struct LayerPairOff {
    enum class What : std::uint8_t {
        Everything = 0,
        Contacts   = 1, // no trigger contacts; bodies and characters are still stopped
    };
    std::string_view a;
    std::string_view b;
    What             what = What::Everything;
};

class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix();

    // Whether colliders of the two layers stop each other and make contacts.
    [[nodiscard]] bool Meet(int a, int b) const {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
        return (meets_[static_cast<std::size_t>(a)] & LayerBit(b)) != 0;
    }
    // Whether they make trigger contacts: they meet, and the pair is not kept apart for contacts.
    [[nodiscard]] bool Contact(int a, int b) const {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
        return (meets_[static_cast<std::size_t>(a)] & contacts_[static_cast<std::size_t>(a)] & LayerBit(b)) !=
               0;
    }
    // std::out_of_range for a layer outside 0..31. SetMeet sets both, SetContact contacts only.
    void SetMeet(int a, int b, bool meet);
    void SetContact(int a, int b, bool contact);
    // Bumped by every change, so that what was worked out from the matrix knows to look again.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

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

    static void Set(std::array<LayerMask, kLayers>& rows, int a, int b, bool on);

    std::array<std::string, kLayers> names_;
    std::array<LayerMask, kLayers>   meets_;    // bit b of row a: layers a and b meet
    std::array<LayerMask, kLayers>   contacts_; // bit b of row a: and make contacts
    std::uint64_t                    version_ = 0;
};

} // namespace vorrowdun::engine
