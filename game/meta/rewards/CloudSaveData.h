// A copy of the encrypted progress settings, meant for a cloud copy of the player's progress.
// Nothing fills it or sends it anywhere yet.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vorrowdun {

struct CloudSaveData {
    std::string                rubyAmount;
    std::string                accrueTotalCoin;
    std::array<std::string, 4> actorLocked; // character 0 is always "1"
    std::array<std::string, 4> BGLocked;    // level 0 is always "1"
    std::array<std::string, 5> levelDay;
    std::array<std::string, 5> levelTime;

    // From the encrypted settings (each "0" when none is stored).
    void UpdateData();
    // Back into them, then `function`.
    void UpdatePlayerPrefs(const std::function<void()>& function) const;
};

} // namespace vorrowdun
