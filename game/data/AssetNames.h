// What the data tables ask of the resource manifest: the images of a folder, the models by
// path, and objects showing a model. Folder listings are read once per manifest and cached, so
// every item copy finds its icon without walking "Item_Icon" again; among images of one name
// the last listed wins.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorrowdun::engine {
class GameObject;
class Manifest;
class Transform;
} // namespace vorrowdun::engine

namespace vorrowdun {

// One image of a resource folder: its folder, its name and its place in the folder's listing.
struct ImageRef {
    std::string folder;
    std::string name;
    std::size_t index = 0;

    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

class AssetNames {
public:
    static constexpr std::string_view kDroppedItem = "DroppedItem";

    // The names of the current engine's manifest.
    [[nodiscard]] static AssetNames& Current();

    // The last image of `folder` whose name equals `name` exactly, or none.
    [[nodiscard]] std::optional<ImageRef> LastImageNamed(std::string_view folder, std::string_view name);
    // `modelPath` when that model exists, else the model every table falls back to.
    [[nodiscard]] std::string ModelOrDroppedItem(std::string modelPath) const;
    // A new object named `name` under `parent` showing the model (see engine::ShowModel: a
    // model with moving parts gets a child for each).
    engine::GameObject& MakeModel(std::string_view modelPath, std::string name,
                                  engine::Transform* parent) const;

    // Where each name of a listing stands, the last place winning when a name repeats.
    [[nodiscard]] static std::unordered_map<std::string, std::size_t>
    LastPlaces(const std::vector<std::string>& listing);

private:
    const engine::Manifest*                                                          listed_ = nullptr;
    std::map<std::string, std::unordered_map<std::string, std::size_t>, std::less<>> listings_;
};

} // namespace vorrowdun
