/*
 * Turns the parsed test setup into a printed line, changes to engine services, and items for a new
 * run. The line is built from the options alone and touches no engine state. The changes are made
 * in one pass over the configuration, the stored settings and the local clock, so they need an
 * engine whose services can already be reached. The items have to wait for a started inventory, so
 * that part is polled frame by frame and settles once.
 */
#include "app/Setup.h"

#include "engine/core/Engine.h"
#include "engine/storage/Config.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"

namespace vorrowdun::app {

namespace {

// The configuration keys whose values are secrets: the two cipher key strings.
bool IsSecretConfigKey(std::string_view key) {
    return key == SaveDataMngr::kKeyConfigName || key == SecretPlayerPrefs::kKeyConfigName;
}

// As it was given: --pref TYPE:KEY=VALUE, --secret KEY=VALUE.
std::string PrefText(const PrefSetting& pref) {
    // Indexed by pref.value.index(), so the order must match the variant in PrefSetting: a value
    // holding 2.5f has index 1 and reads "float".
    constexpr const char* kTypes[] = {"int", "float", "string"};
    std::string           value;
    if (const int* i = std::get_if<int>(&pref.value))
        value = std::to_string(*i);
    else if (const float* f = std::get_if<float>(&pref.value))
        value = engine::Json(engine::FloatForJson(*f)).dump();
    else
        value = std::get<std::string>(pref.value);
    return pref.secret ? "--secret " + pref.key + "=" + value
                       : "--pref " + std::string(kTypes[pref.value.index()]) + ":" + pref.key + "=" + value;
}

} // namespace

std::string SetupLine(const Options& options) {
    if (!options.HasSetup()) return {};
    std::vector<std::string> parts;
    if (!options.gives.empty()) {
        std::string gives;
        // Items 3 (two of them) and 7 (one) come out as "3x2,7x1".
        for (const Give& g : options.gives)
            gives += (gives.empty() ? "" : ",") + std::to_string(g.id) + "x" + std::to_string(g.count);
        parts.push_back("--give " + gives);
    }
    // Two passes, so the plain settings come before the secrets however the command line mixed
    // them.
    for (const PrefSetting& pref : options.prefs)
        if (!pref.secret) parts.push_back(PrefText(pref));
    for (const PrefSetting& pref : options.prefs)
        if (pref.secret) parts.push_back(PrefText(pref));
    for (const auto& [key, value] : options.config)
        parts.push_back("--config " + key + "=" + (IsSecretConfigKey(key) ? "***" : value.dump()));
    if (options.now) parts.push_back("--now " + engine::FormatDateTime(*options.now));
    if (options.summaryEvery)
        parts.push_back("--summary-every " + (options.summaryEvery->morning
                                                  ? std::string("morning")
                                                  : engine::Json(options.summaryEvery->seconds).dump()));
    std::string line = "setup:";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : " ") + parts[i];
    return line;
}

void ApplySetup(const Options& options, bool headless) {
    engine::Config& config = engine::GetService<engine::Config>();
    // The overrides go first because one of them may replace the key that the encrypted settings
    // below are written with.
    for (const auto& [key, value] : options.config) config.Override(key, value);
    engine::SettingsStore& settings = engine::GetService<engine::SettingsStore>();
    for (const PrefSetting& pref : options.prefs) {
        // The secret flag is tested before the type: a secret holds a string too, and would
        // otherwise be stored in plain form by the last branch.
        if (pref.secret) {
            SecretPlayerPrefs::SetString(pref.key, std::get<std::string>(pref.value));
        } else if (const int* i = std::get_if<int>(&pref.value)) {
            settings.SetInt(pref.key, *i);
        } else if (const float* f = std::get_if<float>(&pref.value)) {
            settings.SetFloat(pref.key, *f);
        } else {
            settings.SetString(pref.key, std::get<std::string>(pref.value));
        }
    }
    // A given date applies in the window as well; without one, a windowed run leaves the clock as
    // it is.
    if (options.now)
        engine::GetService<engine::LocalClock>().RunFrom(*options.now);
    else if (headless)
        engine::GetService<engine::LocalClock>().RunFrom(kHeadlessDate);
}

void GiveItems::AfterFrame() {
    if (done_ || options_.gives.empty()) return;
    Inventory* inventory = Inventory::instance.Get();
    if (!inventory || !inventory->Started() || !GameMngr::instance) return;
    // Set before the check for a loaded run, so that case is settled for good too and no later
    // frame gives anything.
    done_ = true;
    if (GameMngr::instance->loadLevel) return;
    // With a count of 3 and room for one, the first add succeeds and the other two go to the
    // ground. A count of 0 gives nothing.
    for (const Give& give : options_.gives)
        for (int i = 0; i < give.count; ++i)
            if (!inventory->AddItem(give.id) && DropItemMngr::instance)
                DropItemMngr::instance->DropItem(give.id);
}

} // namespace vorrowdun::app
