// The level and the character of the run as the lobby stored them ("BGLevel", "ActorIndex"),
// read the one way every reader uses: a stored value outside the game's range (a damaged or
// hand-edited settings file) is the first level or character, and the log says so.
#pragma once

namespace vorrowdun {

struct RunChoice {
    static constexpr int kLevelCount = 5; // Forest, Desert, Winter, Lava, Easy
    static constexpr int kActorCount = 4;

    // "BGLevel" (default 0) within 0..4, else 0 (logged).
    [[nodiscard]] static int LevelIndex();
    // "ActorIndex" (default 0) within 0..3, else 0 (logged).
    [[nodiscard]] static int ActorIndex();
};

} // namespace vorrowdun
