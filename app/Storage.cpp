#include "app/Storage.h"

#include "engine/core/Engine.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/DataFolder.h"

#include <cerrno>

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
    engine::DataFolder&      data = engine::GetService<engine::DataFolder>();
    const engine::FileResult set  = data.SetPath(*folder);
    if (!set) return "cannot use the data folder: " + set.error;
    // Held for the program's life: a second program on this folder would share its temporary
    // files and overwrite its saves. Nothing else is touched before it is taken.
    if (const engine::FileResult locked = data.Lock(); !locked) {
        if (locked.code == EWOULDBLOCK) return locked.error + "; only one can use a data folder at a time";
        return "cannot lock the data folder: " + locked.error;
    }
    (void)data.RemoveLeftovers();
    return {};
}

} // namespace vorrowdun::app
