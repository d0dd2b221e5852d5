/*
 * Answers name lookups against the current resource manifest and creates objects that show a
 * model. Image lookups share a cache of folder listings, filled one folder at a time on first use.
 */
#include "game/data/AssetNames.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ModelView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

namespace vorrowdun {

AssetNames& AssetNames::Current() {
    return engine::GetService<AssetNames>();
}

std::unordered_map<std::string, std::size_t> AssetNames::LastPlaces(const std::vector<std::string>& listing) {
    std::unordered_map<std::string, std::size_t> last;
    // Later places overwrite earlier ones: the listing a, b, a gives a = 2 and b = 1.
    for (std::size_t i = 0; i < listing.size(); ++i) last[listing[i]] = i;
    return last;
}

std::optional<ImageRef> AssetNames::LastImageNamed(std::string_view folder, std::string_view name) {
    const engine::Manifest& manifest = engine::GetService<engine::Resources>().Current();
    // The cached places belong to one manifest, recognised by its address, so another manifest
    // empties the cache before any lookup.
    if (listed_ != &manifest) {
        listings_.clear();
        listed_ = &manifest;
    }
    auto it = listings_.find(folder);
    if (it == listings_.end()) {
        const auto* images = manifest.Images(folder);
        // A folder the manifest does not have is cached as an empty listing, so later lookups
        // there find nothing without asking again.
        it = listings_.emplace(std::string(folder), images ? LastPlaces(*images) : decltype(it->second){})
                 .first;
    }
    const auto hit = it->second.find(std::string(name));
    if (hit == it->second.end()) return std::nullopt;
    return ImageRef{std::string(folder), hit->first, hit->second};
}

std::string AssetNames::ModelOrDroppedItem(std::string modelPath) const {
    if (engine::Resources::Model(modelPath)) return modelPath;
    return std::string(kDroppedItem);
}

engine::GameObject& AssetNames::MakeModel(std::string_view modelPath, std::string name,
                                          engine::Transform* parent) const {
    engine::GameObject& obj = engine::CreateObject(std::move(name));
    // A null parent is allowed and skips the attachment.
    if (parent) obj.GetTransform().SetParent(parent, false);
    engine::ShowModel(obj, modelPath);
    return obj;
}

} // namespace vorrowdun
