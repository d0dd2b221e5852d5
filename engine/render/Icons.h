// The images that are drawn from models: for each image folder the manifest names under
// "icons", every image of that folder whose model (the folder's prefix + the image's name) is
// a composed model. The window renders them into its icon atlas when it starts.
#pragma once

#include <string>
#include <vector>

namespace vorrowdun::engine {

class Manifest;

struct IconSource {
    std::string sprite; // the image's name, as images name their sprite
    std::string model;

    bool operator==(const IconSource&) const = default;
};

// In folder order, then in each folder's listed order; a sprite named twice is drawn from the
// first model found for it.
[[nodiscard]] std::vector<IconSource> IconSources(const Manifest& manifest);

} // namespace vorrowdun::engine
