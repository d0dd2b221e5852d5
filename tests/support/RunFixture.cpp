/*
 * Launches the game on a temporary folder and steers it frame by frame from the lobby into a run.
 * The constructor writes the keys and calls Restart, which replaces the engine, installs the
 * recorders and waits for the lobby. StartRun or EnterStoredRun then leads into the game scene,
 * and AwaitWakeUp to a player who can move. The waits step through Frame and throw
 * std::logic_error when their limit is passed, so a stuck game ends the test instead of hanging
 * it.
 */
#include "support/RunFixture.h"

#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SlotSaveFile.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/scenes/GameScenes.h"
#include "support/Population.h"

#include <stdexcept>

namespace vorrowdun::testing {

RunFixture::RunFixture() {
    // Written before the first launch; PutSlot and ReadSlot use the same slot key, so test and
    // game can read each other's files.
    temp.Put("config.json", R"({"slotFileKey":")" + std::string(kSlotKey) + R"(","settingsKey":")" +
                                std::string(kSettingsKey) + R"("})");
    Restart();
}

RunFixture::~RunFixture() = default;

void RunFixture::Restart() {
    engine_.reset();
    engine_.emplace();
    temp.UseAsDataFolder();
    engine::Platform& platform = engine::GetService<engine::Platform>();
    // These four point into the new engine's platform; pointers kept from an earlier launch die
    // with its engine.
    host                       = &platform.Install<engine::RecordingHost>(SendMsgAndroidUtil::RewardRoute());
    games                      = &platform.Install<engine::RecordingGameService>();
    app                        = &platform.Install<engine::RecordingApp>();
    ads                        = &platform.Install<engine::RecordingAdNetwork>();
    events_.clear();
    // Set before the scenes load, so the lobby already sees this time.
    if (launchTime) engine::GetService<engine::LocalClock>().Set(*launchTime);
    // Each line is copied into a string, since the view need not outlive the call.
    engine::GetService<RunEvents>().Listen([this](std::string_view line) { events_.emplace_back(line); });
    RegisterGameScenes();
    engine::LoadSceneNow(0);
    // At most 10 frames of 0.25 s, which is 2.5 s, for the splash to give way.
    for (int i = 0; i < 10 && !LobbyManager::instance; ++i) Frame();
    if (!LobbyManager::instance) throw std::logic_error("the lobby did not open");
}

void RunFixture::StartRun(int level, int actor, bool loadSaved) {
    LobbyManager::instance->EnterRun(level, actor, loadSaved);
    EnterStoredRun();
}

void RunFixture::EnterStoredRun() {
    if (engine::ActiveSceneIndex() != 2) engine::LoadScene(2);
    // Up to 200 frames, or 50 s. Each link is tested before the next is followed, because they may
    // still be unset while the scene starts.
    for (int i = 0; i < 200; ++i) {
        Frame();
        if (GameMngr::instance && GameMngr::instance->VD && GameMngr::instance->VD->timeMngr &&
            GameMngr::instance->VD->timeMngr->delayDeductTime)
            return;
    }
    throw std::logic_error("the run did not start");
}

void RunFixture::AwaitWakeUp(double dt) {
    // The UpdateState routine is the sign of being awake. If it already runs, no frame is spent;
    // otherwise up to 1000 are.
    for (int i = 0; i < 1000 && !Player().IsRoutineRunning("UpdateState"); ++i) Frame(dt);
    if (!Player().IsRoutineRunning("UpdateState")) throw std::logic_error("the player did not wake up");
}

PlayerCtrl& RunFixture::StartAwake(int level, int actor) {
    StartRun(level, actor);
    AwaitWakeUp();
    return Player();
}

void RunFixture::Depopulate() {
    EmptyPopulation();
}

void RunFixture::Frame(double dt) {
    engine_->Tick(dt);
}

void RunFixture::Run(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame count: 0.3 / 0.1 comes out just under 3 in doubles
    // and would be cut to 2 frames without it.
    const auto frames = static_cast<long>(seconds / dt + 0.5);
    for (long i = 0; i < frames; ++i) Frame(dt);
}

void RunFixture::RunUntil(float runSeconds, double dt) {
    // A time already reached costs no frame. The guard ends the loop if the run's clock stands
    // still.
    for (long guard = 0; Clock().curTime < runSeconds; ++guard) {
        if (guard > 10'000'000) throw std::logic_error("the clock does not reach the time asked for");
        Frame(dt);
    }
}

SaveData RunFixture::SavedRun(int level) {
    SaveData record;
    record.saved      = true;
    record.levelIndex = level;
    record.hp = record.hunger = record.heat = record.water = 150.0f;
    return record;
}

void RunFixture::PutSlot(int index, const SaveData& record) const {
    temp.Put(SlotSaveFile(index).FileName(), SlotSaveFile::Format(record, SecretCipher(kSlotKey)));
}

SaveData RunFixture::ReadSlot(int index) const {
    SaveData record;
    SlotSaveFile::Parse(temp.Get(SlotSaveFile(index).FileName()), SecretCipher(kSlotKey), record);
    return record;
}

// This and the four accessors below follow the live game at each call, so they need a started run;
// a reference kept across Restart no longer holds.
GameMngr& RunFixture::Game() const {
    return *GameMngr::instance;
}

PlayerCtrl& RunFixture::Player() const {
    return *Game().VD->playerCtrl;
}

TimeMngr& RunFixture::Clock() const {
    return *Game().VD->timeMngr;
}

BalanceMngr& RunFixture::Balance() const {
    return *Game().VD->balanceMngr;
}

MapMngr& RunFixture::Map() const {
    return *Game().VD->mapMngr;
}

bool RunFixture::Saw(std::string_view part) const {
    for (const std::string& line : events_)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

int RunFixture::Count(std::string_view prefix) const {
    int n = 0;
    // Searching from position 0 only tests the start of the line. The colon Notices adds keeps
    // "notice 1:" from matching "notice 12:".
    for (const std::string& line : events_) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

} // namespace vorrowdun::testing
