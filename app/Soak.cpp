/*
 * Plays headless bot runs one after another on the same data folder until their game time adds up
 * to the days asked for. Two day counts run side by side: the report's, worked out from the
 * seconds of all runs together, and the current run's own, whose rise marks a morning. At each
 * such morning the slot file is loaded again and compared with memory. A save that fails the
 * comparison is noted and play goes on, while options that do not parse end the soak.
 */
#include "app/Soak.h"

#include "app/Headless.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SlotSaveFile.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/BuildMngr.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vorrowdun::app {

namespace {

// What went wrong with the save the run just made, or nothing: the slot file must load, and
// hold what the slot's record held when it was written, and the record the run's own state.
std::string CheckMorningSave(int level) {
    const SaveDataMngr* saves  = SaveDataMngr::instance.Get();
    const GameMngr*     run    = GameMngr::instance.Get();
    const PlayerCtrl*   player = run && run->VD ? run->VD->playerCtrl.Get() : nullptr;
    if (!saves || !run || !player) return "no run to check";
    const std::optional<std::string> key =
        engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName);
    if (!key) return "no slot key";
    SaveData read;
    // Loads into a fresh record, so nothing still in memory can hide a field the file lost.
    if (SlotSaveFile(level).Load(engine::GetService<engine::DataFolder>(), SecretCipher(*key), read) !=
        SlotSaveFile::Outcome::Loaded)
        return "the slot file does not load";
    const SaveData& saved = saves->SaveDataList.at(static_cast<std::size_t>(level));
    // Comparing the JSON forms covers whatever the record writes out, not just the fields checked
    // below.
    if (engine::ToJson(read) != engine::ToJson(saved)) return "the slot file differs from the record saved";
    // The floats are compared exactly, which holds only in the frame that saved: a frame later
    // hunger or water may have moved on.
    if (!read.saved || read.dayCount != run->dayCount || read.hp != player->hp ||
        read.hunger != player->hunger || read.water != player->water)
        return "the saved record differs from the run (day " + std::to_string(read.dayCount) + ")";
    return {};
}

// Managers the scene does not have are left out. For effects the number is that of the pools, not
// of the objects in them.
std::string PoolSizes() {
    std::ostringstream s;
    if (const BuildMngr* b = BuildMngr::instance.Get())
        s << "structures " << b->buildObjPool.size() << ", plants " << b->plantObjPool.size() << ", torches "
          << b->torchObjPool.size();
    if (const NaturalMngr* n = NaturalMngr::instance.Get())
        s << ", naturals "
          << n->treeScriptPool.size() + n->rockScriptPool.size() + n->meteorScriptPool.size() +
                 n->boxScriptPool.size() + n->farmScriptPool.size();
    if (const DropItemMngr* d = DropItemMngr::instance.Get())
        s << ", dropped items " << d->dropItemPool.size() << ", coins " << d->dropCoinScriptPool.size();
    if (const EffectMngr* e = EffectMngr::instance.Get()) s << ", effect pools " << e->effectPoolList.size();
    return s.str();
}

} // namespace

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long          pages = 0, resident = 0;
    // The second number in statm is the resident size, counted in pages.
    if (!(statm >> pages >> resident)) return 0;
    // With 4096-byte pages each page is 4 kB, so 2500 pages give 10000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakReport Soak(const SoakOptions& options) {
    SoakReport  report;
    const auto  started = std::chrono::steady_clock::now();
    // std::to_string writes six decimals, enough for the default 1/64 (0.015625) to come through
    // exactly; a step with more digits is rounded.
    std::string dt      = std::to_string(options.dt);
    while (report.days < options.days) {
        // The options go through the same parser as a command line. The seed grows with the runs
        // already played, so a first seed of 1 gives 1, 2, 3 and so on. The huge time limit leaves
        // the ending to a death or to the day target.
        const ParseResult parsed =
            ParseOptions({"--headless", "--data-dir", options.dataDir, "--bot", options.bot, "--level",
                          std::to_string(options.level), "--seed", std::to_string(options.seed + report.runs),
                          "--dt", dt, "--seconds", "1e9"});
        // Trying again would build the same arguments with only the seed changed, and no day would
        // ever pass, so the loop stops.
        if (!parsed.error.empty()) {
            report.faults.push_back(parsed.error);
            break;
        }
        ++report.runs;
        std::ostream       quiet(nullptr); // the event lines go nowhere
        std::ostringstream errors;
        HeadlessRun        run(parsed.options, quiet, errors);
        int                day   = 0;
        double             clock = 0.0; // this run's seconds so far
        // Days in all are game time over every run (a run that dies in its first night counts
        // what it lived), one day a day-and-night cycle; each morning's save is read back.
        while (report.days < options.days && run.Step()) {
            if (options.eachFrame) options.eachFrame();
            const GameMngr* game = GameMngr::instance.Get();
            const TimeMngr* time = game && game->VD ? game->VD->timeMngr.Get() : nullptr;
            // Frames without a clock, such as those in the lobby, count for nothing.
            if (!time) continue;
            // Kept from every frame, since the clock object may be gone once the run has ended;
            // the last value seen is what counts.
            clock              = static_cast<double>(time->curTime);
            const double cycle = static_cast<double>(time->dayTime + time->night);
            // With a 500-second cycle, 1200 seconds from earlier runs and 350 in this one make 3
            // days. A cycle of zero gives 0 rather than a division by zero.
            const int    days  = cycle > 0.0 ? static_cast<int>((report.simSeconds + clock) / cycle) : 0;
            // Climbs one day at a time, so a jump from 1 to 3 in one frame still takes the
            // measurements asked for on days 2 and 3.
            for (; report.days < days; ++report.days)
                for (int d : options.memoryDays)
                    if (d == report.days + 1) {
                        report.residentKb[d] = ResidentKb();
                        report.pools[d]      = PoolSizes();
                    }
            // 0 means no day seen yet. The day a run starts on only sets the mark and is not
            // checked as a morning.
            if (day == 0) day = game->dayCount;
            if (game->dayCount <= day) continue;
            // A morning: the autosave ran in this frame.
            day = game->dayCount;
            ++report.savesChecked;
            if (const std::string fault = CheckMorningSave(options.level); !fault.empty())
                report.faults.push_back("run " + std::to_string(report.runs) + ", day " +
                                        std::to_string(day) + ": " + fault);
        }
        // Added once, after the run: the day count above already adds the running clock to this
        // total, so adding it every frame would count it twice.
        report.simSeconds += clock;
        (void)run.Finish();
    }
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

} // namespace vorrowdun::app
