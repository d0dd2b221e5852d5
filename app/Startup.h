// The steps every run of the game takes on its fresh engine, headless or in the window.
#pragma once

#include "app/Options.h"

#include <functional>
#include <ostream>
#include <string>

namespace vorrowdun::app {

// The assets folder, the data folder, the test setup (see Setup.h), the resource manifest's check,
// the desktop stand-ins of the phone's services as the configuration sets them up, and the seed.
// Returns what went wrong, for the player, or an empty text.
[[nodiscard]] std::string PrepareEngine(const Options& options, bool headless);

// Registers the game's scenes and loads scene 0; false, with a line on `out`, while there are none.
bool LoadFirstScene(std::ostream& out);

// Plays the player's part in the lobby: once the lobby has opened, it enters the run the options
// name, past the lobby's locks, and says so as an event line. A continue without a saved run on
// that level starts a new one, and says that too.
class LobbyChoice {
public:
    using Report = std::function<void(const std::string& line)>;

    // With `enter` false it leaves the lobby to the player.
    LobbyChoice(const Options& options, bool enter) : options_(options), entered_(!enter) {}
    // Call before every frame.
    void Frame(const Report& report);

private:
    const Options& options_;
    bool           entered_ = false;
};

// "[  221.00] " for a line printed at engine time 221.
[[nodiscard]] std::string Stamp(double seconds);

} // namespace vorrowdun::app
