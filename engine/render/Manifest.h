// The resource manifest: what an artist would make, listed by name in the JSON files of
// assets/manifest/ — image names by folder and how each sprite is drawn, models, sound clips
// and how each is made, animation clips, fonts. Every file is merged; a name defined twice is
// refused at load. A missing name looks up as none.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/audio/SoundClip.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteShape.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

// A manifest file that cannot be read, or a name defined twice.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelInfo {
    std::string name;
    std::string mesh;  // a mesh name: "box", "sphere", "capsule", "plane", "cylinder", ...
    Color       color; // the model's material colour

    bool operator==(const ModelInfo&) const = default;
};

struct FontInfo {
    std::string name;
    std::string file;

    bool operator==(const FontInfo&) const = default;
};

class Manifest {
public:
    // Every *.json file of `folder`, in file-name order. Throws ManifestError.
    [[nodiscard]] static Manifest LoadFolder(const std::filesystem::path& folder);

    // Merges one file's text; `source` names it in errors. Throws ManifestError.
    void Merge(std::string_view jsonText, const std::string& source);

    // The image names of a folder in their listed order; none for an unknown folder.
    [[nodiscard]] const std::vector<std::string>* Images(std::string_view folder) const;
    [[nodiscard]] const ModelInfo*                Model(std::string_view name) const;
    [[nodiscard]] const SoundClip*                Sound(std::string_view name) const;
    [[nodiscard]] const AnimationClip*            Clip(std::string_view name) const;
    [[nodiscard]] const FontInfo*                 Font(std::string_view name) const;
    // How an image of that name is drawn; none for a sprite drawn some other way, or unknown.
    [[nodiscard]] const SpriteShape* Sprite(std::string_view name) const;

    template <class T> using ByName = std::map<std::string, T, std::less<>>;
    [[nodiscard]] const ByName<std::vector<std::string>>& ImageFolders() const { return images_; }
    [[nodiscard]] const ByName<SoundClip>&                Sounds() const { return sounds_; }
    [[nodiscard]] const ByName<SpriteShape>&              Sprites() const { return sprites_; }

private:
    ByName<std::vector<std::string>> images_;
    ByName<ModelInfo>                models_;
    ByName<SoundClip>                sounds_;
    ByName<AnimationClip>            clips_;
    ByName<FontInfo>                 fonts_;
    ByName<SpriteShape>              sprites_;
    ByName<std::string>              sourceOf_; // "kind/name" -> the file that defined it
};

} // namespace vorrowdun::engine
