// A launch of the game up to the opened lobby, with recording phone services, a fixed local
// clock, and the player's finger.
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/Speaker.h"
#include "engine/core/Core.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/DateTime.h"
#include "engine/ui/UiDriver.h"
#include "game/core/save/StoredSettings.h"
#include "game/meta/lobby/LobbyManager.h"
#include "support/RunFixture.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace vorrowdun::testing {

class LobbyRun : public RunFixture {
public:
    static constexpr engine::LocalDateTime kT0{2024, 3, 5, 14, 7, 9};

    LobbyRun() { Open(); }

    // A new launch on the same folder; `before` writes the store first, as an earlier launch did.
    void Relaunch(const std::function<void()>& before = {}) {
        if (before) before();
        engine::GetService<engine::SettingsStore>().Flush();
        launchTime = now;
        Restart();
        Open();
    }
    // Frames until the lobby has opened (its buttons and the character shown).
    void Open() {
        engine::GetService<engine::LocalClock>().Set(now);
        for (int i = 0; i < 40 && !Saw("lobby opened"); ++i) Frame();
        if (!Saw("lobby opened")) throw std::logic_error("the lobby did not open");
    }
    // The local clock `seconds` after kT0.
    void At(std::int64_t seconds) {
        now = engine::AddSeconds(kT0, seconds);
        engine::GetService<engine::LocalClock>().Set(now);
    }
    void Click(std::string_view path) {
        engine::UiDriver(engine::PointerButton::Touch, 0, 0.125).Click(path);
    }
    // Whether the object at `path` is shown.
    [[nodiscard]] static bool Shown(std::string_view path) { return engine::Find(path) != nullptr; }

    [[nodiscard]] static LobbyManager&           Lobby() { return *LobbyManager::instance; }
    [[nodiscard]] static engine::RecordingMixer& Sounds() {
        return *engine::GetService<engine::AudioSystem>().Recorder();
    }
    // How many times the lobby played the clip since the last Clear of the sounds.
    [[nodiscard]] static int Played(std::string_view clip) { return Sounds().Count(clip); }

    engine::LocalDateTime now = kT0;
};

} // namespace vorrowdun::testing
