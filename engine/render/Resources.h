// Lookups by name in the resource manifest of the current engine: the shipped one
// (assets/manifest, read once per process) unless a test or tool gave the engine another.
// A missing name gives nullptr. What a lookup returns stays valid while the engine lives.
#pragma once

#include "engine/render/Manifest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class Resources {
public:
    Resources();

    // The manifest of assets/manifest; throws ManifestError when it cannot be read. The
    // program calls it at start so that a broken file stops it with a clear message.
    [[nodiscard]] static std::shared_ptr<const Manifest> Shipped();

    // This engine looks names up in `manifest` from now on.
    void                          Use(std::shared_ptr<const Manifest> manifest);
    [[nodiscard]] const Manifest& Current() const { return *manifest_; }

    [[nodiscard]] static const std::vector<std::string>* Images(std::string_view folder);
    [[nodiscard]] static const ModelInfo*                Model(std::string_view name);
    [[nodiscard]] static const SoundClip*                Sound(std::string_view name);
    [[nodiscard]] static const AnimationClip*            Clip(std::string_view name);
    [[nodiscard]] static const FontInfo*                 Font(std::string_view name);
    [[nodiscard]] static const SpriteShape*              Sprite(std::string_view name);

private:
    std::shared_ptr<const Manifest>              manifest_;
    std::vector<std::shared_ptr<const Manifest>> earlier_; // keeps what was looked up valid
};

} // namespace vorrowdun::engine
