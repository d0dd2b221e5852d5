/*
 * Walks the manifest's icon folders, joins prefix and image name into a model name, and keeps the
 * images whose model is composed.
 */
#include "engine/render/Icons.h"

#include "engine/render/Manifest.h"

#include <set>

namespace vorrowdun::engine {

std::vector<IconSource> IconSources(const Manifest& manifest) {
    std::vector<IconSource> sources;
    std::set<std::string>   seen;
    for (const auto& [folder, prefix] : manifest.IconFolders()) {
        const std::vector<std::string>* images = manifest.Images(folder);
        if (!images) continue;
        for (const std::string& sprite : *images) {
            const std::string model = prefix + sprite;
            const ModelInfo*  info  = manifest.Model(model);
            // The insert is tested last, so a sprite counts as seen only once a composed model was
            // found for it.
            if (info && info->Composed() && seen.insert(sprite).second) sources.push_back({sprite, model});
        }
    }
    return sources;
}

} // namespace vorrowdun::engine
