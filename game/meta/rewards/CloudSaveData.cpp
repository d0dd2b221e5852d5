/*
 * Copies progress values, as strings, from the stored settings into the struct with UpdateData and
 * back with UpdatePlayerPrefs.
 */
#include "game/meta/rewards/CloudSaveData.h"

#include "game/core/save/StoredSettings.h"

namespace vorrowdun {

void CloudSaveData::UpdateData() {
    rubyAmount      = Prefs::RubyAmount.Get();
    accrueTotalCoin = Prefs::AccrueTotalCoin.Get();
    // Entry 0 is fixed, not read from a setting, and UpdatePlayerPrefs skips it too; hence both
    // loops start at 1.
    actorLocked[0]  = "1";
    BGLocked[0]     = "1";
    for (int i = 1; i < 4; ++i) {
        actorLocked[static_cast<std::size_t>(i)] = Prefs::ActorLocked(i).Get();
        BGLocked[static_cast<std::size_t>(i)]    = Prefs::BGLocked(i).Get();
    }
    for (int i = 0; i < 5; ++i) {
        levelDay[static_cast<std::size_t>(i)]  = Prefs::LevelDay(i).Get();
        levelTime[static_cast<std::size_t>(i)] = Prefs::LevelTime(i).Get();
    }
}

void CloudSaveData::UpdatePlayerPrefs(const std::function<void()>& function) const {
    // Fields are written as they stand, so fill them first: an empty string would replace the
    // stored value.
    Prefs::RubyAmount.Set(rubyAmount);
    Prefs::AccrueTotalCoin.Set(accrueTotalCoin);
    for (int i = 1; i < 4; ++i) {
        Prefs::ActorLocked(i).Set(actorLocked[static_cast<std::size_t>(i)]);
        Prefs::BGLocked(i).Set(BGLocked[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 5; ++i) {
        Prefs::LevelDay(i).Set(levelDay[static_cast<std::size_t>(i)]);
        Prefs::LevelTime(i).Set(levelTime[static_cast<std::size_t>(i)]);
    }
    if (function) function();
}

} // namespace vorrowdun
