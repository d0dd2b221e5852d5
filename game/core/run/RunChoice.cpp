#include "game/core/run/RunChoice.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <string>
#include <string_view>

namespace vorrowdun {

namespace {

int StoredWithin(std::string_view key, int count, std::string_view what) {
    const int stored = engine::GetService<engine::SettingsStore>().GetInt(key, 0);
    if (stored >= 0 && stored < count) return stored;
    engine::Log::Warn("stored \"" + std::string(key) + "\" " + std::to_string(stored) + " is outside 0.." +
                      std::to_string(count - 1) + ": the run takes " + std::string(what) + " 0");
    return 0;
}

} // namespace

int RunChoice::LevelIndex() {
    return StoredWithin("BGLevel", kLevelCount, "level");
}

int RunChoice::ActorIndex() {
    return StoredWithin("ActorIndex", kActorCount, "character");
}

} // namespace vorrowdun
