// Fixtures for the data tables: a string table whose every text names its sheet, row and
// language, the manifest's image and model names bound for the tables, and a game scene that
// holds every table the way the game scene does.
#pragma once

#include "engine/core/Engine.h"
#include "game/data/GlobalLanguage.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorrowdun {
class ActorDatabase;
class BankItemDatabase;
class BlueprintDatabase;
class CreatureDatabase;
class DropItemMngr;
class Inventory;
class ItemDatabase;
class LaboratoryDatabase;
class NaturalDatabase;
class PurifierDatabase;
class RandomBoxDatabase;
} // namespace vorrowdun

namespace vorrowdun::testing {

// The fixture's text of a row: "N5" (item names) or "U95" (interface rows) in English, and the
// same with the language's code in front in the others: "ko.N5", "zh.N5", "tw.N5", ...
[[nodiscard]] std::string FixtureText(int sheet, int row, int languageIndex);
// A table with every row the game reads, filled with FixtureText.
[[nodiscard]] std::shared_ptr<const GlobalLanguage> FixtureStringTable();
// The same table as the JSON the string-table file holds, with as many rows as asked.
[[nodiscard]] std::string FixtureStringTableJson(int uiRows   = GlobalLanguage::kUITextSheetRows,
                                                 int itemRows = GlobalLanguage::kItemNameSheetRows);

// Makes a run manager that never runs (its object `objectName` stays inactive) the current one,
// with `languageIndex`: it stands in for a run where a scene reads the run's language and flags.
void StandInRunMngr(std::string objectName, int languageIndex);

// The shipped manifest with the edits a test makes: image folders listed otherwise, models taken
// out. `Use` gives it to the current engine.
struct FixtureManifest {
    std::map<std::string, std::vector<std::string>> images;        // folders listed instead
    std::set<std::string>                           missingModels; // model paths taken out

    void Use() const;
};

// A running engine with the game scene's table holders, built and started: the run manager
// (with `languageIndex`), the string-table holder (with `table`), the objects tagged
// "ItemDatabase", "BlueprintDatabase" and "Inventory", the drop manager, and the natural-object
// and creature tables.
class DataScene {
public:
    explicit DataScene(int                                   languageIndex = 0,
                       std::shared_ptr<const GlobalLanguage> table         = FixtureStringTable(),
                       const FixtureManifest&                manifest      = {});

    engine::Engine engine;

    ItemDatabase*       items       = nullptr;
    RandomBoxDatabase*  randomBoxes = nullptr;
    BlueprintDatabase*  blueprints  = nullptr;
    LaboratoryDatabase* laboratory  = nullptr;
    PurifierDatabase*   purifier    = nullptr;
    BankItemDatabase*   bank        = nullptr;
    ActorDatabase*      actors      = nullptr;
    Inventory*          inventory   = nullptr;
    DropItemMngr*       drops       = nullptr;
    NaturalDatabase*    naturals    = nullptr;
    CreatureDatabase*   creatures   = nullptr;

    static constexpr int kSceneIndex = 3;
};

} // namespace vorrowdun::testing
