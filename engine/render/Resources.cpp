/*
 * Answers lookups by name from the manifest held by the current engine's Resources service. A new
 * service starts with one manifest shared by the whole process, and Use swaps in another for that
 * engine alone.
 */
#include "engine/render/Resources.h"

#include "engine/core/Engine.h"
#include "engine/storage/AssetFolder.h"

#include <mutex>

namespace vorrowdun::engine {

namespace {
const Manifest& Here() {
    return GetService<Resources>().Current();
}
} // namespace

std::shared_ptr<const Manifest> Resources::Shipped() {
    static std::mutex                      lock;
    static std::shared_ptr<const Manifest> shipped;
    const std::scoped_lock                 hold(lock);
    // A load that throws leaves this null and releases the lock, so the next call reads the folder
    // again.
    if (!shipped)
        shipped = std::make_shared<const Manifest>(Manifest::LoadFolder(AssetFolder::Path() / "manifest"));
    return shipped;
}

Resources::Resources() : manifest_(Shipped()) {}

void Resources::Use(std::shared_ptr<const Manifest> manifest) {
    // Null is ignored, so Current() can always dereference; the replaced manifest is kept because
    // callers may hold raw pointers into it.
    if (!manifest) return;
    earlier_.push_back(std::move(manifest_));
    manifest_ = std::move(manifest);
}

const std::vector<std::string>* Resources::Images(std::string_view folder) {
    return Here().Images(folder);
}
const ModelInfo* Resources::Model(std::string_view name) {
    return Here().Model(name);
}
const SoundClip* Resources::Sound(std::string_view name) {
    return Here().Sound(name);
}
const AnimationClip* Resources::Clip(std::string_view name) {
    return Here().Clip(name);
}
const FontInfo* Resources::Font(std::string_view name) {
    return Here().Font(name);
}
const SpriteShape* Resources::Sprite(std::string_view name) {
    return Here().Sprite(name);
}

} // namespace vorrowdun::engine
