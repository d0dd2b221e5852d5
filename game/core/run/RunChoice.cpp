/*
 * Reads the stored level and character indexes, passing each one's count as the limit.
 */
#include "game/core/run/RunChoice.h"

#include "game/core/save/StoredSettings.h"

namespace vorrowdun {

int RunChoice::LevelIndex() {
    return Prefs::BGLevel.Index(kLevelCount);
}

int RunChoice::ActorIndex() {
    return Prefs::ActorIndex.Index(kActorCount);
}

} // namespace vorrowdun
