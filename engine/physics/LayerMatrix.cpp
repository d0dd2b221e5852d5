/*
 * Keeps two bit tables over pairs of layers, one for meeting and one for contacts, beside the
 * layer names. Both tables stay symmetric because single pairs are written only through Set. Each
 * pair change raises the version, which the physics world compares to know when to look at every
 * pair again.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>

namespace vorrowdun::engine {

namespace {
void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMatrix::kLayers)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}
} // namespace

LayerMatrix::LayerMatrix() {
    meets_.fill(kAllLayers);
    contacts_.fill(kAllLayers);
}

// Both layers are checked before either row changes, so a throw leaves the table whole. Turning
// off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
void LayerMatrix::Set(std::array<LayerMask, kLayers>& rows, int a, int b, bool on) {
    CheckLayer(a);
    CheckLayer(b);
    auto& ra = rows[static_cast<std::size_t>(a)];
    auto& rb = rows[static_cast<std::size_t>(b)];
    if (on) {
        ra |= LayerBit(b);
        rb |= LayerBit(a);
    } else {
        ra &= ~LayerBit(b);
        rb &= ~LayerBit(a);
    }
}

void LayerMatrix::SetMeet(int a, int b, bool meet) {
    Set(meets_, a, b, meet);
    // Turning a pair back on also undoes an earlier SetContact that kept it apart.
    Set(contacts_, a, b, meet);
    ++version_;
}

void LayerMatrix::SetContact(int a, int b, bool contact) {
    Set(contacts_, a, b, contact);
    ++version_;
}

const std::string& LayerMatrix::Name(int layer) const {
    CheckLayer(layer);
    return names_[static_cast<std::size_t>(layer)];
}

void LayerMatrix::SetName(int layer, std::string name) {
    CheckLayer(layer);
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<int> LayerMatrix::Find(std::string_view name) const {
    // Unnamed layers hold empty names, so an empty search would otherwise find the first of them.
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < kLayers; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return std::nullopt;
}

int LayerMatrix::NamedLayer(std::string_view name) const {
    const auto layer = Find(name);
    if (!layer) throw std::invalid_argument("no physics layer is named '" + std::string(name) + "'");
    return *layer;
}

LayerMask LayerMatrix::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names) mask |= LayerBit(NamedLayer(n));
    return mask;
}

// Everything is built in a fresh matrix, so a bad row throws with the current one untouched. Names
// go first because the pairs are looked up by them.
void LayerMatrix::Load(std::span<const LayerName> names, std::span<const LayerPairOff> off) {
    LayerMatrix fresh;
    for (const LayerName& row : names) {
        if (row.name.empty() || fresh.Find(row.name))
            throw std::invalid_argument("physics layer name '" + std::string(row.name) +
                                        "' is empty or used twice");
        fresh.SetName(row.layer, std::string(row.name));
    }
    for (const LayerPairOff& pair : off) {
        const int a = fresh.NamedLayer(pair.a);
        const int b = fresh.NamedLayer(pair.b);
        if (pair.what == LayerPairOff::What::Contacts) {
            fresh.SetContact(a, b, false);
        } else {
            fresh.SetMeet(a, b, false);
        }
    }
    // The fresh matrix counted only its own changes: three pairs loaded over version 3 would give
    // 3 again, and the change would go unnoticed.
    fresh.version_ = version_ + 1;
    *this          = std::move(fresh);
}

} // namespace vorrowdun::engine
