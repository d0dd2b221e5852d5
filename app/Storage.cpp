#include "app/Storage.h"

#include "engine/core/Engine.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/DataFolder.h"

namespace vorrowdun::app {

std::string UseAssetFolder(const Options& options) {
    if (options.assets) {
        if (!engine::AssetFolder::Use(*options.assets))
            return "option --assets needs the game's assets folder (one holding manifest/), not '" +
                   *options.assets + "'";
        return {};
    }
    try {
        (void)engine::AssetFolder::Path();
    } catch (const engine::AssetFolderMissing& e) {
        return e.what();
    }
    return {};
}

std::string UseDataFolder(const Options& options) {
    const auto folder = engine::ResolveDataFolder(options.dataDir);
    if (!folder) return "no data folder: pass --data-dir DIR or set VORROWDUN_DATA";
    const engine::FileResult set = engine::GetService<engine::DataFolder>().SetPath(*folder);
    if (!set) return "cannot use the data folder: " + set.error;
    return {};
}

} // namespace vorrowdun::app
