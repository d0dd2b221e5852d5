/*
 * Builds a JSON picture of the game at the moment it is called. The run's own keys come first,
 * then one value for each section the caller passes, which may be the whole table below or a part
 * of it. Every reader looks up the live managers afresh, so a summary can be taken in the lobby as
 * well as in a run. Where an object is missing, the readers here mostly write null and keep the
 * key, so that summaries from different scenes have the same shape.
 */
#include "app/Summary.h"

#include "engine/core/Engine.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SlotSaveFile.h"
#include "game/core/save/StoredSettings.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/scenes/StandIns.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/environment/FogMaskMngr.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/AttackTowerBase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "game/world/structures/ProjectileBase.h"
#include "game/world/structures/SkillTowerBase.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace vorrowdun::app {

namespace {

using engine::Json;

// Whether the level's slot file holds a run that can be continued, read from the file itself.
bool SlotFileHoldsSavedRun(int level) {
    // No configured key, a file that does not load and a record not marked as saved all count as
    // no run. The file is read rather than the list in memory, so the answer shows what a later
    // start of the program would find.
    const std::optional<std::string> key =
        engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName);
    if (!key) return false;
    SaveData record;
    // The load must stay on the left of the &&, since it fills the record whose flag is read after
    // it.
    return SlotSaveFile(level).Load(engine::GetService<engine::DataFolder>(), SecretCipher(*key), record) ==
               SlotSaveFile::Outcome::Loaded &&
           record.saved;
}

// The run's own keys, which every summary begins with, in this order.
void RunKeys(const Options& options, Json& s) {
    // Each pointer hangs on the one before: without a run there is no VD, and so neither clock nor
    // player. The lines below then write null instead of following a null pointer.
    const GameMngr*   run    = GameMngr::instance.Get();
    const VDSystem*   VD     = run ? run->VD.Get() : nullptr;
    const TimeMngr*   clock  = VD ? VD->timeMngr.Get() : nullptr;
    const PlayerCtrl* player = VD ? VD->playerCtrl.Get() : nullptr;
    // Before a run exists this is the level the options ask for, so it is the one game value here
    // that is never null.
    s["level"]               = run ? run->levelIndex : options.level;
    // An empty Json is null, which keeps "no run" apart from a real 0, such as character 0.
    s["character"]           = run ? Json(run->actorIndex) : Json();
    s["dayCount"]            = run ? Json(run->dayCount) : Json();
    s["time"]                = clock ? SummaryNumber(clock->curTime) : Json();
    s["isNight"]             = run ? Json(run->isNight) : Json();
    s["isPlay"]              = run ? Json(run->isPlay) : Json();
    s["hp"]                  = player ? SummaryNumber(player->hp) : Json();
    s["heat"]                = player ? SummaryNumber(player->heat) : Json();
    s["hunger"]              = player ? SummaryNumber(player->hunger) : Json();
    s["water"]               = player ? SummaryNumber(player->water) : Json();
    s["poo"]                 = player ? SummaryNumber(player->poo) : Json();
    s["coins"]               = run ? Json(run->secretCoin.GetInt()) : Json();
    // Follows the same level as the first key. This opens and decodes the slot file on every
    // summary, which counts when summaries are frequent.
    s["saved"]               = SlotFileHoldsSavedRun(run ? run->levelIndex : options.level);
    s["standIns"]            = Json::array();
    for (std::string_view part : StandInSubsystems()) s["standIns"].push_back(part);
}

// ---------------------------------------------------------------- sections
// One function per part of the game, each reading that part's objects (null where the scene has
// none), and one row per function in kSections below.

// The stored Ruby purse, in every scene.
Json RubySection() {
    return RubyPurse::Amount();
}

// Each level's best day and best survival time (whole seconds), as stored.
Json BestSection() {
    // The position in the array is the level: the third entry belongs to level 2. All five are
    // written, played or not.
    Json best = Json::array();
    for (int level = 0; level < 5; ++level)
        best.push_back(
            {{"day", Prefs::LevelDay(level).GetInt()}, {"time", Prefs::LevelTime(level).GetInt()}});
    return best;
}

// The player's maximum HP, with the bonus of the chest armour worn.
Json HpMax() {
    const VDSystem*   VD     = VDSystem::Find();
    const PlayerCtrl* player = VD ? VD->playerCtrl.Get() : nullptr;
    return player ? SummaryNumber(player->hp_Max) : Json();
}

// The shown towers, shooting and skill, by item id, and the projectiles in flight.
Json DefencesSection() {
    // Walks two sets of pools: the structures, counted by item id, and the effects, searched for
    // projectiles. Without a build manager the whole section is null; without an effect manager
    // only the projectile count stays 0.
    BuildMngr* build = BuildMngr::instance.Get();
    if (!build) return Json();
    std::map<int, int> byId;
    for (const engine::Ref<BuildItem>& structure : build->buildScriptPool) {
        // The pool also keeps structures that are not shown, and its entries can be null; neither
        // kind is counted.
        if (!structure || !structure->gameObject().ActiveInHierarchy()) continue;
        engine::GameObject& obj = structure->gameObject();
        // The tower component may sit on a child object, so the children are searched too. The
        // single test counts a structure once even if it has both kinds.
        if (obj.GetComponentInChildren<AttackTowerBase>() || obj.GetComponentInChildren<SkillTowerBase>())
            ++byId[structure->item.itemID];
    }
    // JSON keys are text, so two towers of item 12 and one of item 9 give {"9": 1, "12": 2}. With
    // no towers it is an empty object.
    Json towers = Json::object();
    for (const auto& [id, n] : byId) towers[std::to_string(id)] = n;
    // Idle pool members are inactive and other effects have no ProjectileBase, so the count takes
    // only active objects with that component.
    int flying = 0;
    if (const EffectMngr* effects = EffectMngr::instance.Get())
        for (const engine::Ref<ObjectPool>& pool : effects->effectPoolList)
            if (pool)
                for (const auto& instance : pool->objectPool)
                    if (instance && instance->ActiveSelf() && instance->GetComponent<ProjectileBase>())
                        ++flying;
    return {{"towers", std::move(towers)}, {"projectilesInFlight", flying}};
}

// clang-format off
const std::vector<SummarySection> kSections = {
//   key                 reads
    {"ads",              RewardedAdScript::Summary},
    {"inventory",        Inventory::Summary},
    {"ground",           DropItemMngr::Summary},
    {"ruby",             RubySection},
    {"lobby",            LobbyManager::Summary},
    {"best",             BestSection},
    {"naturals",         NaturalMngr::Summary},
    {"pools",            WaterAndIce::Summary},
    {"night",            FogMaskMngr::Summary},
    {"windows",          UIMngr::Summary},
    {"equipment",        CharacterWindow::Summary},
    {"hpMax",            HpMax},
    {"weather",          WeatherMngr::Summary},
    {"boss",             BossSystem::Summary},
    {"structures",       BuildMngr::Summary},
    {"bank",             BankSystem::Summary},
    {"creatures",        NPCMngr::Summary},
    {"defences",         DefencesSection},
};
// clang-format on

} // namespace

// The span looks into the table above without copying it, and the table lasts as long as the
// program. A caller that wants fewer sections can pass a part of it to Summary.
std::span<const SummarySection> SummarySections() {
    return kSections;
}

std::string StandInsLine(std::span<const std::string_view> parts) {
    std::string line;
    for (std::string_view part : parts) line += (line.empty() ? "" : "; ") + std::string(part);
    return "stand-ins: " + (line.empty() ? std::string("none") : line);
}

// JSON has no way to write infinity or NaN, so such a value becomes null, the same as a missing
// object.
Json SummaryNumber(float value) {
    return std::isfinite(value) ? Json(engine::FloatForJson(value)) : Json();
}

// With no sections the result is just the run's keys. Sections are assigned by name after those
// keys, so one named like a run key, "level" say, would replace its value; names in the table must
// stay distinct from them and from each other.
Json Summary(const Options& options, std::span<const SummarySection> sections) {
    Json s = Json::object();
    RunKeys(options, s);
    for (const SummarySection& section : sections) s[std::string(section.name)] = section.read();
    return s;
}

} // namespace vorrowdun::app
