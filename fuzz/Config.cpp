// Feeds the data folder's config.json to the configuration, over the shipped defaults: nothing
// may crash, and a key the file does not override keeps its default.
#include "engine/storage/AssetFolder.h"
#include "engine/storage/Config.h"

#include "support/MemoryFolder.h"

#include <cstdint>

using namespace vorrowdun;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::Launch      launch;
    launch.files->Put(engine::Config::kFileName, text);
    engine::Config& config = engine::GetService<engine::Config>();
    config.Load(engine::AssetFolder::Path() / engine::Config::kFileName,
                fuzz::kFolder / std::string(engine::Config::kFileName));
    for (const char* key :
         {"slotFileKey", "settingsKey", "simulatedAdsFill", "desktopHostRewardDelayMs", ""}) {
        (void)config.GetString(key);
        (void)config.GetInt(key);
        (void)config.GetBool(key);
        (void)config.Has(key);
    }
    const bool overridden = text.find("slotFileKey") != std::string::npos ||
                            text.find("\\u") != std::string::npos; // an escaped key may spell it
    if (!overridden && !config.GetString("slotFileKey")) fuzz::Broken("a default was lost");
    return 0;
}
