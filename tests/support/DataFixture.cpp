/*
 * Builds a scene of data tables over texts that tell where they came from. The string table and
 * its JSON form both take their texts from FixtureText, so they agree row by row. DataScene first
 * installs a manifest edited in memory, then registers the scene and loads it, and the scene's
 * builder fills the public pointers. These point to components held by the scene's objects, so
 * they are of use only while that scene is loaded.
 */
#include "support/DataFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Resources.h"
#include "engine/storage/AssetFolder.h"
#include "game/core/run/GameMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/AssetNames.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/Language.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/PhysicsLayers.h"
#include "game/scenes/ScriptOrder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vorrowdun::testing {
namespace {

// Indexed by language: interface row 95 in language 4 becomes "tw.U95".
constexpr std::array<const char*, kLanguageCount> kCodes = {"",   "ko", "ja", "zh", "tw", "pt",
                                                            "ru", "tr", "es", "th", "fr"};
} // namespace

std::string FixtureText(int sheet, int row, int languageIndex) {
    const std::string text = (sheet == GlobalLanguage::kItemNameSheet ? "N" : "U") + std::to_string(row);
    if (languageIndex == 0) return text;
    return std::string(kCodes.at(static_cast<std::size_t>(languageIndex))) + "." + text;
}

std::shared_ptr<const GlobalLanguage> FixtureStringTable() {
    auto table = std::make_shared<GlobalLanguage>();
    // Sheet 0 holds the interface rows and sheet 1 the item names, the order
    // FixtureStringTableJson writes them in too.
    for (int sheet = 0; sheet < 2; ++sheet) {
        GlobalLanguage::Sheet& s = table->sheets.emplace_back();
        const int rows = sheet == 0 ? GlobalLanguage::kUITextSheetRows : GlobalLanguage::kItemNameSheetRows;
        for (int r = 0; r < rows; ++r) {
            auto t = [&](int language) { return FixtureText(sheet, r, language); };
            // The eleven languages are listed by hand here, while FixtureStringTableJson loops up
            // to kLanguageCount; a new language has to be added to this line as well as to kCodes.
            s.list.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10)});
        }
    }
    return table;
}

std::string FixtureStringTableJson(int uiRows, int itemRows) {
    const std::array<std::pair<const char*, int>, 2> sheets = {
        {{"UITextSheet", uiRows}, {"ItemNameSheet", itemRows}}};
    nlohmann::ordered_json doc;
    doc["languages"] = kLanguageNames;
    doc["sheets"]    = nlohmann::ordered_json::array();
    for (int sheet = 0; sheet < 2; ++sheet) {
        nlohmann::ordered_json s;
        s["name"] = sheets[static_cast<std::size_t>(sheet)].first;
        // Made an array before the loop, so that a sheet asked for with 0 rows still has an empty
        // array.
        s["rows"] = nlohmann::ordered_json::array();
        for (int r = 0; r < sheets[static_cast<std::size_t>(sheet)].second; ++r) {
            nlohmann::ordered_json row;
            row["row"]   = r;
            row["use"]   = "fixture";
            row["texts"] = nlohmann::ordered_json::array();
            for (int l = 0; l < kLanguageCount; ++l) row["texts"].push_back(FixtureText(sheet, r, l));
            s["rows"].push_back(row);
        }
        doc["sheets"].push_back(s);
    }
    return doc.dump(1);
}

void StandInRunMngr(std::string objectName, int languageIndex) {
    engine::GameObject& object = engine::CreateObject(std::move(objectName));
    // Inactive before the component is added, so that GameMngr does not start up; this is also why
    // `instance` is set by hand below.
    object.SetActive(false);
    GameMngr& run      = object.AddComponent<GameMngr>();
    run.languageIndex  = languageIndex;
    GameMngr::instance = run;
}

void FixtureManifest::Use() const {
    auto manifest = std::make_shared<engine::Manifest>();
    for (const auto& file : std::filesystem::directory_iterator(engine::AssetFolder::Path() / "manifest")) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        auto          doc = nlohmann::ordered_json::parse(in);
        // Asked with contains first, because operator[] on a json object that is not const would
        // add the missing key.
        if (doc.contains("models"))
            for (const std::string& path : missingModels) doc["models"].erase(path);
        // A folder is replaced only in a file that already lists it; one that no file lists is
        // passed over and not added.
        if (doc.contains("images"))
            for (const auto& [folder, names] : images)
                if (doc["images"].contains(folder)) doc["images"][folder] = names;
        manifest->Merge(doc.dump(), file.path().string());
    }
    engine::GetService<engine::Resources>().Use(std::move(manifest));
}

DataScene::DataScene(int languageIndex, std::shared_ptr<const GlobalLanguage> table,
                     const FixtureManifest& manifest) {
    // Installed before the scene is loaded, so that the tables find the edited image and model
    // names when they start.
    manifest.Use();
    ScriptOrder::Apply();
    PhysicsLayers::Apply();
    RegisterGroundTemplates();
    // languageIndex and table are copied into the closure, so the builder does not depend on the
    // constructor's parameters staying alive; the member pointers are reached through `this`.
    engine::RegisterScene(kSceneIndex, "Game", [&, languageIndex, table] {
        // The tables read the run's language from the run manager.
        StandInRunMngr("GameMngr", languageIndex);
        engine::CreateObject("Language").AddComponent<Language>().GL = table;

        engine::GameObject& itemObj = engine::CreateObject("ItemDatabase");
        itemObj.SetTag("ItemDatabase");
        items       = &itemObj.AddComponent<ItemDatabase>();
        randomBoxes = &itemObj.AddComponent<RandomBoxDatabase>();

        engine::GameObject& blueprintObj = engine::CreateObject("BlueprintDatabase");
        blueprintObj.SetTag("BlueprintDatabase");
        blueprints = &blueprintObj.AddComponent<BlueprintDatabase>();
        laboratory = &blueprintObj.AddComponent<LaboratoryDatabase>();
        purifier   = &blueprintObj.AddComponent<PurifierDatabase>();
        bank       = &blueprintObj.AddComponent<BankItemDatabase>();
        actors     = &blueprintObj.AddComponent<ActorDatabase>();

        engine::GameObject& inventoryObj = engine::CreateObject("Inventory");
        inventoryObj.SetTag("Inventory");
        inventory = &inventoryObj.AddComponent<Inventory>();
        drops     = BuildDropItemMngr().GetComponent<DropItemMngr>();
        naturals  = &engine::CreateObject("NaturalMngr").AddComponent<NaturalDatabase>();
        creatures = &engine::CreateObject("NPCMngr").AddComponent<CreatureDatabase>();
    });
    // Runs the builder above, so the pointers are set from here on; the frame after it lets the
    // components start.
    engine::LoadSceneNow(kSceneIndex);
    engine.Tick(0.25);
}

} // namespace vorrowdun::testing
