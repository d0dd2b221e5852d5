/*
 * Holds the running order twice: as numbers for the engine to sort by, and as before-and-after
 * pairs with a reason for each. The numbers alone go to the engine, through Apply; the pairs steer
 * nothing here and exist to be compared with the order that results. Creation and start are
 * ordered apart, so a type can be early in one phase and ordinary in the other. A change in what
 * one component needs from another therefore touches both tables: the pair states the need, the
 * row meets it. The many headers are needed because typeid of a class wants its full definition.
 */
#include "game/scenes/ScriptOrder.h"

#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/Btn_Pause.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerAudioCtrl.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ActorDatabase.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/BasicCraftSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/CraftSystem.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/FactorySystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Laboratory.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/lobby/ChoiceActorMngr.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/environment/FogMaskMngr.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/BuildCheckRange.h"
#include "game/world/structures/BuildMngr.h"

namespace vorrowdun {

// The table is built on the first call and shared by reference afterwards. The numbers count only
// against each other within one column: ActorDatabase is at -50 for creation yet at 0 for start,
// level with the unlisted types. Followed through the start column, ItemDatabase (-50) fills the
// catalogue, BlueprintDatabase (-40) shares its items, PlayerCtrl (-20) starts, Inventory (-10)
// builds on both, and the unlisted CraftSystem (0) comes later still. Types with the same number
// get no order from this table, so two that depend on each other need different numbers, as
// HomeSystem at -30 and BuildMngr at -20 have.
const std::vector<engine::ScriptOrderRow>& ScriptOrder::Rows() {
    // clang-format off
    static const std::vector<engine::ScriptOrderRow> rows = {
    //   type                          creation  start
        // the data tables: the characters at creation, the catalogue before the tables that
        // share its items, every table before the code that reads it
        {typeid(ActorDatabase),        -50,      0},
        {typeid(ItemDatabase),         0,        -50},
        {typeid(NaturalDatabase),      0,        -50},
        {typeid(CreatureDatabase),     0,        -50},
        {typeid(BlueprintDatabase),    0,        -40},
        {typeid(LaboratoryDatabase),   0,        -40},
        {typeid(PurifierDatabase),     0,        -40},
        {typeid(BankItemDatabase),     0,        -40},
        {typeid(RandomBoxDatabase),    0,        -40},
        // the feedback services: the effect pools filled, the notices and remarks built and the
        // speakers found before any start code asks for them; the pause button's start, which
        // applies the stored switches and so starts the music, comes after the sound manager's
        {typeid(EffectMngr),           0,        -30},
        {typeid(SoundMngr),            0,        -30},
        {typeid(MessageMngr),          0,        -30},
        {typeid(SpeechBubble),         0,        -30},
        // the run: the balance table, then the registry, then the run manager (which makes the
        // player); everything else of the game scene is created after them
        {typeid(BalanceMngr),          -40,      0},
        {typeid(VDSystem),             -30,      0},
        {typeid(GameMngr),             -20,      0},
        // what the player and the clock find when they start, and what restores before the
        // structures, the creatures and the naturals in turn
        {typeid(FogMaskMngr),          0,        -30},
        {typeid(MapMngr),              0,        -30},
        {typeid(UIMngr),               0,        -30},
        {typeid(HomeSystem),           0,        -30},
        {typeid(CharacterWindow),      0,        -30},
        {typeid(ArmorSystem),          0,        -30},
        {typeid(WaterAndIce),          0,        -30},
        {typeid(PlayerCtrl),           0,        -20},
        {typeid(BuildMngr),            0,        -20},
        // the action button has found its models and bars before the inventory's start draws
        // the hand slot on it
        {typeid(Btn_Action),           0,        -20},
        {typeid(TimeMngr),             0,        -10},
        {typeid(Inventory),            0,        -10},
        {typeid(WeatherMngr),          0,        -10},
        {typeid(NPCMngr),              0,        -10},
    };
    // clang-format on
    return rows;
}

// Each pair holds when `before` has a strictly lower number than `after` in the column of its
// phase; a tie would leave the order open. The start rules form chains, which is why the numbers
// are stepped: UIMngr (-30), BuildMngr (-20), NPCMngr (-10), then NaturalMngr (unlisted, so 0).
// Raising BuildMngr to -10 would tie it with NPCMngr, which takes the altar from it, so a row can
// move only as far as its neighbours in these pairs allow. The phase matters as well: GameMngr
// precedes TimeMngr at creation through -20 against 0, while their start numbers, 0 and -10, run
// the other way.
const std::vector<ScriptOrder::Pair>& ScriptOrder::Pairs() {
    using P = Phase;
    // clang-format off
    static const std::vector<Pair> pairs = {
    //   before                      after                        phase        why
        {typeid(BalanceMngr),        typeid(VDSystem),            P::Creation, "the registry and every reader find the level's table filled"},
        {typeid(VDSystem),           typeid(GameMngr),            P::Creation, "the run manager takes the registry's tables and fills its player fields"},
        {typeid(ActorDatabase),      typeid(GameMngr),            P::Creation, "the run manager names the player's template after the character"},
        {typeid(GameMngr),           typeid(TimeMngr),            P::Creation, "the clock restores only on a loaded run, and sets the night flag"},
        {typeid(GameMngr),           typeid(NPCMngr),             P::Creation, "the creature manager finds the player the run manager made"},
        {typeid(GameMngr),           typeid(BossSystem),          P::Creation, "the boss system finds the player the run manager made"},
        {typeid(GameMngr),           typeid(ArmorSystem),         P::Creation, "the armour finds the player the run manager made"},
        {typeid(ItemDatabase),       typeid(BlueprintDatabase),   P::Start,    "recipes share the catalogue's items"},
        {typeid(ItemDatabase),       typeid(LaboratoryDatabase),  P::Start,    "laboratory rows share the catalogue's items"},
        {typeid(ItemDatabase),       typeid(PurifierDatabase),    P::Start,    "purifier rows share the catalogue's items"},
        {typeid(ItemDatabase),       typeid(RandomBoxDatabase),   P::Start,    "random boxes hand out catalogue items"},
        {typeid(ItemDatabase),       typeid(Inventory),           P::Start,    "the inventory's start item and loaded slots come from the catalogue"},
        {typeid(ItemDatabase),       typeid(BasicCraftSystem),    P::Start,    "the hand craft's slots show catalogue items"},
        {typeid(ItemDatabase),       typeid(CraftSystem),         P::Start,    "the workbench's slots show catalogue items"},
        {typeid(ItemDatabase),       typeid(FactorySystem),       P::Start,    "the factory's slots show catalogue items"},
        {typeid(LaboratoryDatabase), typeid(Laboratory),          P::Start,    "the laboratory's slots show the catalogue items and prices of its rows"},
        {typeid(ItemDatabase),       typeid(PurifierSystem),      P::Start,    "the purifier's slots show catalogue items"},
        {typeid(PurifierDatabase),   typeid(PurifierSystem),      P::Start,    "the purifier's slots count by its rows"},
        {typeid(NaturalDatabase),    typeid(NaturalMngr),         P::Start,    "the scatter reads the natural-object table"},
        {typeid(CreatureDatabase),   typeid(NPCMngr),             P::Start,    "the creatures copy their rows of the creature table"},
        {typeid(PlayerCtrl),         typeid(TimeMngr),            P::Start,    "the clock's drain reads the character the player took"},
        {typeid(PlayerCtrl),         typeid(Inventory),           P::Start,    "the inventory's start item is the character's"},
        {typeid(FogMaskMngr),        typeid(TimeMngr),            P::Start,    "a run loaded at night darkens an overlay that is ready"},
        {typeid(MapMngr),            typeid(NaturalMngr),         P::Start,    "the scatter casts its rays on the final layout of the ground"},
        {typeid(UIMngr),             typeid(BuildMngr),           P::Start,    "the windows manager stands before the structures restore"},
        {typeid(BuildMngr),          typeid(NPCMngr),             P::Start,    "the creatures take the boss's altar from the structures"},
        {typeid(NPCMngr),            typeid(NaturalMngr),         P::Start,    "the faction flag's warriors stand before the flag"},
        {typeid(CharacterWindow),    typeid(Inventory),           P::Start,    "the equipment slots are empty before the saved armour goes in"},
        {typeid(ArmorSystem),        typeid(Inventory),           P::Start,    "the armour models are gathered before the saved armour goes on"},
        {typeid(WaterAndIce),        typeid(WeatherMngr),         P::Start,    "a pool fills itself before the weather restores the saved amount"},
        {typeid(WaterAndIce),        typeid(NaturalMngr),         P::Start,    "the scatter's rays meet each pool as water or as ice"},
        {typeid(BuildMngr),          typeid(NaturalMngr),         P::Start,    "the scatter's rays meet the structures a loaded run restored"},
        {typeid(HomeSystem),         typeid(BuildMngr),           P::Start,    "the home marker stands before the structures restore the home"},
        {typeid(EffectMngr),         typeid(PlayerAudioCtrl),     P::Start,    "the player's sound takes its footstep effects from the pools"},
        {typeid(GameMngr),           typeid(Btn_Action),          P::Creation, "the action button finds the models the player carries"},
        {typeid(GameMngr),           typeid(BuildCheckRange),     P::Creation, "the build grid's check finds the player it tells"},
        {typeid(GameMngr),           typeid(DropItemMngr),        P::Creation, "the drop point is the build pivot of the player the run manager made"},
        {typeid(ItemDatabase),       typeid(Btn_Action),          P::Start,    "the action button takes the torch's warmth from the catalogue"},
        {typeid(Btn_Action),         typeid(Inventory),           P::Start,    "the inventory's start draws the hand slot on a button that has found its models"},
        {typeid(SoundMngr),          typeid(Btn_Pause),           P::Start,    "the pause button's start applies the stored switches, which starts the music"},
        {typeid(MessageMngr),        typeid(TimeMngr),            P::Start,    "a run loaded at a fatal gauge shows the dying notice when the clock starts"},
        {typeid(ActorDatabase),      typeid(ChoiceActorMngr),     P::Creation, "the lobby's carousel makes a model for each character of the table"},
    };
    // clang-format on
    return pairs;
}

// Setting the order is a step of its own because the numbers act when scenes load and components
// run their creation and start code. It therefore has to come after an engine is current and
// before the first scene that relies on the order; objects whose creation code has already run
// cannot be put in order afterwards. One table serves the lobby and the run alike: ActorDatabase
// at -50 for creation comes ahead of ChoiceActorMngr, which makes the carousel's models, and also
// ahead of GameMngr at -20, which names the player's template after the character. No separate
// call for each kind of scene is needed.
void ScriptOrder::Apply() {
    // The rows go over as they stand, without being compared with Pairs(), so a number that breaks
    // a rule raises no error at this point. A type without a row counts as 0 in both phases, and
    // no row here is above 0, so an unlisted component runs after the negative ones and level with
    // the rest. NaturalMngr relies on that: it has no row, yet its start follows NaturalDatabase
    // (-50), MapMngr and WaterAndIce (-30), BuildMngr (-20) and NPCMngr (-10). A new component
    // that others wait for needs a negative row; one that merely waits for listed types can often
    // go without.
    engine::SetScriptOrder(Rows());
}

} // namespace vorrowdun
