// The resource manifest: what an artist would make, listed by name in the JSON files of
// assets/manifest/ — image names by folder and how each sprite is drawn, the palette, models
// composed of primitives, sound clips and how each is made, animation clips with their events
// and keyframes, the image folders drawn from models, fonts. Every file is merged; a name
// defined twice is refused at load. A missing name looks up as none.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/audio/SoundClip.h"
#include "engine/math/Color.h"
#include "engine/render/Model.h"
#include "engine/render/SpriteShape.h"

#include <filesystem>
#include <map>
#include <optional>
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

struct FontInfo {
    std::string name;
    std::string file;

    bool operator==(const FontInfo&) const = default;
};

class Manifest {
public:
    // Every *.json file of `folder`, in file-name order. Throws ManifestError.
    [[nodiscard]] static Manifest LoadFolder(const std::filesystem::path& folder);

    // Merges one file's text; `source` names it in errors. Throws ManifestError. A model may be
    // like one of another file and use colours of another file's palette: those are looked up
    // once the names are there.
    void Merge(std::string_view jsonText, const std::string& source);
    // Throws ManifestError for what the merged files left open: a model like one that is not
    // there (or like itself, round a circle), a colour that is in no palette.
    void Check() const;

    // The image names of a folder in their listed order; none for an unknown folder.
    [[nodiscard]] const std::vector<std::string>* Images(std::string_view folder) const;
    [[nodiscard]] const ModelInfo*                Model(std::string_view name) const;
    [[nodiscard]] const SoundClip*                Sound(std::string_view name) const;
    [[nodiscard]] const AnimationClip*            Clip(std::string_view name) const;
    [[nodiscard]] const FontInfo*                 Font(std::string_view name) const;
    [[nodiscard]] std::optional<Color>            PaletteColor(std::string_view name) const;
    // How an image of that name is drawn; none for a sprite drawn some other way, or unknown.
    [[nodiscard]] const SpriteShape* Sprite(std::string_view name) const;

    template <class T> using ByName = std::map<std::string, T, std::less<>>;
    [[nodiscard]] const ByName<std::vector<std::string>>& ImageFolders() const { return images_; }
    [[nodiscard]] const ByName<SoundClip>&                Sounds() const { return sounds_; }
    [[nodiscard]] const ByName<SpriteShape>&              Sprites() const { return sprites_; }
    [[nodiscard]] const ByName<ModelInfo>&                Models() const { return models_; }
    [[nodiscard]] const ByName<AnimationClip>&            Clips() const { return clips_; }
    // Image folders whose images are drawn from models: folder -> the prefix that makes an
    // image's name the name of its model ("Item_Icon" -> "ItemOBJ/": "Wood" is drawn from
    // "ItemOBJ/Wood").
    [[nodiscard]] const ByName<std::string>& IconFolders() const { return icons_; }

private:
    // A model made like another: copied once that one is there.
    struct Paint {
        std::string name; // a palette colour, or "" for `color` as it stands
        Color       color;
    };
    struct Likeness {
        std::string                                like;
        std::vector<std::pair<std::string, Paint>> recolor; // the paint it had -> its new one
        float                                      scale = 1.0f;
        std::string                                source;
    };
    void Resolve();

    ByName<std::vector<std::string>> images_;
    ByName<ModelInfo>                models_;
    ByName<SoundClip>                sounds_;
    ByName<AnimationClip>            clips_;
    ByName<FontInfo>                 fonts_;
    ByName<SpriteShape>              sprites_;
    ByName<Color>                    colors_;
    ByName<std::string>              icons_;
    ByName<Likeness>                 pendingLikes_;
    ByName<std::string>              sourceOf_; // "kind/name" -> the file that defined it
};

} // namespace vorrowdun::engine
