/*
 * Plays a run by itself, pressing the four walking keys and a single touch point on the engine's
 * InputFeed. BeforeFrame either carries on a drag or touch that is under way or calls Decide,
 * which tries the activities in a fixed order until one reports that it has used the frame. Each
 * activity reads the live game state anew, picks a target and ends in Keys, Tap, Hold or a drag.
 * What must outlast a frame, such as the craft job, the walking goal with its best distance, the
 * skipped targets and the home, is kept in members.
 */
#include "app/Bot.h"

#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/BasicCraftSystem.h"
#include "game/inventory/ConfirmCraft.h"
#include "game/inventory/CraftSystem.h"
#include "game/inventory/FactorySystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

#include <cmath>
#include <cstdio>

namespace vorrowdun::app {

namespace {

using Type = Item::ItemType;

constexpr float  kLowGauge     = 0.4f;  // eats or drinks below this share of the gauge
constexpr float  kStarving     = 0.15f; // and then eats what may poison
constexpr int    kFoodStock    = 4;     // below this much food it looks for more
constexpr float  kPooFull      = 0.7f;  // goes to a toilet above this share
constexpr float  kFleeHp       = 0.3f;  // the fighter flees below this share of its HP
constexpr float  kCreatureNear = 8.0f;  // a creature this near comes for the fighter
constexpr float  kReach        = 2.5f;  // the action button reaches what is this near, in view
// Within this distance GoHome counts the player as home, and a fleeing fighter no longer steers
// for it.
constexpr float  kAtHome       = 1.5f;
constexpr float  kBaseRadius   = 3.0f; // the ring of walls around the home, in cells
constexpr double kStuck        = 4.0;  // seconds without getting nearer: out of reach
// Upper limit for holding the action button on a repair or a natural object. Normally the hold's
// own condition ends it sooner.
constexpr double kLongestHold  = 20.0;
constexpr double kCraftPause   = 20.0; // after a craft that could not be finished

// The stations and what they make, page by page (the hand's, the workbench's, the factory's).
constexpr int kWorkbench = 47, kCampfire = 46, kToilet = 50, kFactory = 51;
constexpr int kBottle = 91, kBucket = 94, kWrench = 44;
constexpr int kWoodAxe = 30, kWoodPickax = 36, kWoodWall = 60, kWoodDoor = 54, kWoodTower = 66;

using Station = Bot::Station;

const char* StationName(Station s) {
    return s == Station::Hand ? "by hand" : s == Station::Workbench ? "at the workbench" : "at the factory";
}

// Page and slot count from 0, as in the recipe tables. Craft adds 1 to the page when it builds the
// name of the page widget, but uses the slot as it is.
struct RecipePlace {
    Station station;
    int     page = 0, slot = 0;
};

// Searches the hand's recipes first, then the workbench's, then the factory's, so an item listed
// at several stations is made at the one that comes first in that order. An id in none of the
// tables gives nullopt, and Craft passes over it.
std::optional<RecipePlace> FindRecipe(int id) {
    const std::vector<int>& hand = BasicCraftSystem::Recipes();
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] == id) return RecipePlace{Station::Hand, 0, static_cast<int>(i)};
    const std::vector<std::vector<int>>& pages = CraftSystem::Recipes();
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (std::size_t i = 0; i < pages[p].size(); ++i)
            if (pages[p][i] == id)
                return RecipePlace{Station::Workbench, static_cast<int>(p), static_cast<int>(i)};
    const std::vector<int>& factory = FactorySystem::Recipes();
    for (std::size_t i = 0; i < factory.size(); ++i)
        if (factory[i] == id) return RecipePlace{Station::Factory, 0, static_cast<int>(i)};
    return std::nullopt;
}

// Null until the run, its VD and the player exist. Decide checks this before it tries any
// activity, which is why most activities use the result without a test of their own.
PlayerCtrl* Player() {
    const GameMngr* run = GameMngr::instance.Get();
    return run && run->VD ? run->VD->playerCtrl.Get() : nullptr;
}

Inventory* Bag() {
    return Inventory::instance.Get();
}

engine::Vector3 OnGround(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Falls back to the origin when there is no player. Height is dropped here and in FlatDistance, so
// slopes and tall objects do not change what counts as near.
engine::Vector3 PlayerAt() {
    const PlayerCtrl* p = Player();
    return p ? OnGround(p->transform().Position()) : engine::Vector3{};
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Distance(OnGround(a), OnGround(b));
}

std::string At(engine::Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

// Adds up the stack sizes of the matching items, counting a stack whose itemValue is 0 as one:
// stacks of 3 and 0 give 4. Empty slots are left out before `what` is asked, so a predicate need
// not deal with them.
int Holds(const std::function<bool(const Item&)>& what) {
    const Inventory* bag = Bag();
    int              n   = 0;
    if (bag)
        for (const Item& item : bag->Items)
            if (item.itemType != Type::None && what(item)) n += std::max(1, item.itemValue);
    return n;
}

bool HoldsId(int id) {
    return Holds([id](const Item& i) { return i.itemID == id; }) > 0;
}

// The structures of item `id` that stand, nearest first from `from`.
std::vector<BuildItem*> Standing(int id) {
    // The list keeps the order of buildScriptPool; a caller that needs the closest one goes
    // through NearestStanding. The pool also holds inactive entries, hence the test for
    // ActiveInHierarchy.
    std::vector<BuildItem*> found;
    if (const BuildMngr* build = BuildMngr::instance.Get())
        for (const engine::Ref<BuildItem>& b : build->buildScriptPool)
            if (b && b->gameObject().ActiveInHierarchy() && b->item.itemID == id) found.push_back(b.Get());
    return found;
}

// Compares every standing structure by flat distance and returns null when none of that id stands.
// On a tie the earlier one in the pool stays.
BuildItem* NearestStanding(int id, engine::Vector3 from) {
    BuildItem* best = nullptr;
    for (BuildItem* b : Standing(id))
        if (!best ||
            FlatDistance(b->transform().Position(), from) < FlatDistance(best->transform().Position(), from))
            best = b;
    return best;
}

// The check is a component on the same game object as the inventory. Without a bag or that
// component nothing counts as makeable, so Craft starts no job.
bool CanMake(int id) {
    Inventory*    bag   = Bag();
    ConfirmCraft* check = bag ? bag->gameObject().GetComponent<ConfirmCraft>() : nullptr;
    return check && check->ConfirmCrafting(id);
}

// A null root gives null, which Tap turns into false. Craft can therefore chain the lookup and the
// tap and treat a missing widget as a failed step.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& root, const std::string& path) {
    return root ? ChildAt(root->GetTransform(), path) : nullptr;
}

// Whether the natural object of row `id` drops food that does not poison.
bool DropsFood(const NaturalMngr& naturals, int id) {
    // An item's hp above zero is read as a risk of poison, here as in Survive and Gather, so only
    // drops with hp of zero or less count. One such drop is enough.
    const GameMngr* run = GameMngr::instance.Get();
    if (!naturals.naturalDatabase || !run || !run->VD || !run->VD->database) return false;
    for (int drop : naturals.naturalDatabase->NaturalAt(id).dropItems) {
        const std::shared_ptr<Item>& item = run->VD->database->ItemAt(drop);
        if (item && item->itemType == Type::Food && item->hp <= 0.0f) return true;
    }
    return false;
}

// Passes the object through only while it is active in the hierarchy, so one call covers both the
// null test and the visibility test.
engine::GameObject* Shown(engine::GameObject* o) {
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

} // namespace

// The position in kNames is cast straight to Kind, so the names must stay in the same order as the
// enumerators. An unknown name gives nullopt.
std::optional<Bot::Kind> Bot::KindOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Kind>(i);
    return std::nullopt;
}

Bot::Bot(Kind kind, Print print) : kind_(kind), print_(std::move(print)) {}

void Bot::Say(const std::string& line) {
    print_("bot: " + line);
}

// Notes the line as heard in this decision, but prints it only if the previous decision did not
// say it too. BeforeFrame swaps the two lists, so a line repeated frame after frame appears once
// until a decision passes without it.
void Bot::SayOnce(const std::string& line) {
    heard_.push_back(line);
    for (const std::string& standing : standing_)
        if (standing == line) return;
    Say(line);
}

// ---------------------------------------------------------------- the hands on the input

void Bot::Keys(std::optional<engine::Vector3> towards) {
    // W walks towards world -z, S towards +z, D towards -x, A towards +x.
    constexpr float     kDead = 0.25f;
    // Each axis is judged alone, so a diagonal walk holds two keys. An offset of (3, 0, -0.1)
    // presses only A, because 0.1 lies inside the dead zone, which keeps the player from jittering
    // around a line. Without a direction all four stay false and every held key is let go.
    std::array<bool, 4> want{};
    if (towards) {
        want[0] = towards->z < -kDead;
        want[2] = towards->z > kDead;
        want[3] = towards->x < -kDead;
        want[1] = towards->x > kDead;
    }
    constexpr std::array<engine::KeyCode, 4> kKeys = {engine::KeyCode::W, engine::KeyCode::A,
                                                      engine::KeyCode::S, engine::KeyCode::D};
    engine::InputFeed&                       feed  = engine::GetService<engine::InputFeed>();
    // Only changes are sent to the feed. keys_ mirrors what the feed was last told, so the walking
    // keys must be set through this method alone or the mirror goes stale.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (want[i] != keys_[i]) {
            feed.SetKey(kKeys[i], want[i]);
            keys_[i] = want[i];
        }
}

// With no condition to wait for, the touch counts as done the next time GoOnTouching looks, which
// makes it a press of one frame.
bool Bot::Tap(engine::GameObject* widget) {
    return Hold(widget, 0.0, {});
}

bool Bot::Hold(engine::GameObject* widget, double seconds, std::function<bool()> until) {
    // False means that nothing was pressed: the widget is null or hidden, or no point on it can be
    // reached on the screen. Callers use that to give up or to let the next activity try.
    if (!Shown(widget)) return false;
    std::string                          why;
    const std::optional<engine::Vector2> at = ReachOnScreen(*widget, why);
    if (!at) return false;
    // The walking keys are released before the finger goes down. Decide does not run while a touch
    // lasts, so a key still held would keep the player walking throughout.
    Keys(std::nullopt);
    engine::GetService<engine::InputFeed>().TouchDown(0, *at);
    // `until` is called in later frames, after the caller has returned, so it must capture by
    // value or through a Ref and not refer to the caller's locals.
    touch_ = Touch{*widget, *at, now_ + seconds, std::move(until)};
    return true;
}

// A tap comes up in the frame after it went down; a hold when it is done or ran out.
bool Bot::GoOnTouching(double now) {
    if (!touch_) return false;
    // Four things end a touch: no condition was given, the condition holds, the time ran out, or
    // the widget is gone. The last two keep the bot from hanging on a press whose goal never
    // comes.
    const bool done = !touch_->until || touch_->until() || now >= touch_->ends || !touch_->target;
    if (!done) return true;
    engine::GetService<engine::InputFeed>().TouchUp(0, touch_->at);
    touch_.reset();
    // Counting the release as this frame's input puts the next decision one frame later, so a new
    // press never shares a frame with the release of the old one.
    return true; // the release is this frame's
}

// A slot that is already selected gives false as well, because no input is needed. True means only
// that a tap was started, and the selection itself must be read again later.
bool Bot::SelectSlot(int slot) {
    Inventory* bag = Bag();
    if (!bag || slot < 0 || slot >= Inventory::kActSlotCount) return false;
    if (bag->selectActSlotIndex == slot) return false;
    const std::size_t i = static_cast<std::size_t>(slot);
    return i < bag->slotScripts.size() && bag->slotScripts[i] && Tap(&bag->slotScripts[i]->gameObject());
}

// Puts an item that `wanted` likes into the hand: a tap on its action slot, or, from the bag, a
// drag onto the last action slot with the bag open. True while that takes input.
bool Bot::ToHand(const std::function<bool(int slot)>& wanted) {
    // False can mean that the right item is already in hand or that it cannot be got there. A
    // caller for whom that matters, such as Survive, Scoop or Place, tests the selected slot again
    // afterwards.
    Inventory* bag = Bag();
    if (!bag) return false;
    if (wanted(bag->selectActSlotIndex)) return false;
    // Action slots are tried before the bag, as a single tap is enough there, while an item in the
    // bag needs the window opened, a drag, and then a tap on the slot it landed in.
    for (int s = 0; s < Inventory::kActSlotCount; ++s)
        if (wanted(s)) return SelectSlot(s);
    UIMngr* windows = UIMngr::instance.Get();
    for (int s = Inventory::kActSlotCount; s < Inventory::kSlotCount; ++s) {
        if (!wanted(s)) continue;
        // The bag's slots can be dragged from only while the window is open. This frame just taps
        // the button; a later decision comes back here, finds the window active and starts the
        // drag.
        if (!windows || !bag->mainInventory || !bag->mainInventory->ActiveInHierarchy())
            return Tap(engine::Engine::Current().Find("Canvas/InventoryButton"));
        const std::size_t from = static_cast<std::size_t>(s), to = Inventory::kActSlotCount - 1;
        if (from >= bag->slotScripts.size() || !bag->slotScripts[from] || !bag->slotScripts[to]) return false;
        std::string                          why;
        const std::optional<engine::Vector2> a = ReachOnScreen(bag->slotScripts[from]->gameObject(), why);
        const std::optional<engine::Vector2> b = ReachOnScreen(bag->slotScripts[to]->gameObject(), why);
        if (!a || !b) return false;
        engine::InputFeed& feed = engine::GetService<engine::InputFeed>();
        // The drag uses the same touch point 0 as Hold but leaves touch_ empty. BeforeFrame drives
        // it through dragMoves_ and makes no decision before it has let go.
        Keys(std::nullopt);
        feed.TouchDown(0, *a);
        // The drag moves over the following frames and lets go over the action slot.
        dragTo_    = *b;
        dragFrom_  = *a;
        dragMoves_ = 10;
        return true;
    }
    return false;
}

// The hand ready for a hit: the tool of `rightType` when there is one, else nothing that would
// be eaten, drunk or placed.
bool Bot::ReadyHands(int rightType) {
    Inventory* bag = Bag();
    if (!bag) return false;
    const auto item = [bag](int s) -> const Item& { return bag->Items[static_cast<std::size_t>(s)]; };
    const bool hasTool =
        Holds([rightType](const Item& i) { return static_cast<int>(i.itemType) == rightType; }) > 0;
    // Owning the tool anywhere in the inventory is enough to insist on it, even if that takes
    // opening the bag and dragging.
    if (hasTool) return ToHand([&](int s) { return static_cast<int>(item(s).itemType) == rightType; });
    // Without the tool an empty slot will do, or an item that can hit and cannot be installed.
    // Holding the action button with food or a structure selected would use that up instead of
    // striking.
    return ToHand([&](int s) {
        const Item& i = item(s);
        return i.itemType == Type::None || (i.hittable && !i.canInstall);
    });
}

// ---------------------------------------------------------------- each frame

void Bot::BeforeFrame(double now) {
    // Must run before the engine handles the frame's input. The time is stored because many
    // activities read now_ instead of taking a parameter.
    now_ = now;
    if (dragMoves_ > 0) {
        engine::InputFeed& feed = engine::GetService<engine::InputFeed>();
        --dragMoves_;
        // Ten frames in all: the first moves to 0.1 of the way, the ninth to 0.9, and the tenth
        // releases at the end point. The divisor 10 has to match the value ToHand gives
        // dragMoves_.
        const float share = 1.0f - static_cast<float>(dragMoves_) / 10.0f;
        if (dragMoves_ > 0)
            feed.TouchMove(0, engine::Lerp(dragFrom_, dragTo_, share));
        else
            feed.TouchUp(0, dragTo_);
        return;
    }
    if (GoOnTouching(now)) return;
    // A standing condition is said once, and again only after it went away.
    heard_.clear();
    Decide(now);
    // Only a frame that decided something replaces the standing lines. Frames spent on a touch or
    // a drag return earlier and keep them, so a long hold does not make an old message appear
    // again. The clear afterwards gives the moved-from list a known empty state.
    standing_ = std::move(heard_);
    heard_.clear();
}

void Bot::Decide(double now) {
    const GameMngr* run    = GameMngr::instance.Get();
    PlayerCtrl*     player = Player();
    if (!run || !player) {
        Keys(std::nullopt);
        return;
    }
    if (!run->isPlay || !player->isLive) {
        Keys(std::nullopt);
        if (!over_) Say("the run is over: idling");
        over_ = true;
        return;
    }
    // Cleared as soon as a live run is seen, so the end of a later run is announced again.
    over_ = false;
    if (player->dontMove) return; // waking up, or away at the toilet
    // The interface builds itself in the run's first frames: the bot starts a second later.
    if (!startAt_) startAt_ = now + 1.0;
    if (now < *startAt_) return;
    if (!home_) {
        // Where the player first stands serves as home until the game has a home object. From then
        // on that object's position replaces it each time, so home follows if it changes.
        home_ = PlayerAt();
        Say(std::string(kNames[static_cast<std::size_t>(kind_)]) + " plays from " + At(*home_));
    }
    if (const HomeSystem* homes = run->VD ? run->VD->homeSystem.Get() : nullptr; homes && homes->homeOBJ)
        home_ = OnGround(homes->homeOBJ->GetTransform().Position());
    // Targets given up as out of reach get a new chance when the day count changes.
    if (run->dayCount != skippedDay_) {
        skipped_.clear();
        skippedDay_ = run->dayCount;
    }
    // The order is the priority, since || stops at the first activity that returns true. GoHome
    // stands before the work, so at night crafting, placing and repairing are reached only at home
    // or once home proved blocked. Rest returns true all night, which leaves Gather to the
    // daytime.
    if (Survive() || (kind_ == Kind::Fighter && Fight()) || UseToilet() || GoHome() || Craft() || Place() ||
        Repair() || Rest() || Gather(now))
        return;
    Keys(std::nullopt);
    SayOnce("nothing left to do: idling");
}

// Eats when hunger runs low, drinks when water does; what may poison only when starving.
bool Bot::Survive() {
    PlayerCtrl* player = Player();
    Inventory*  bag    = Bag();
    if (!bag) return false;
    // With a maximum of 100 the bot looks for food or drink below 40 and counts as starving below
    // 15. Either gauge can set `starving`, so very low water also opens up food that may poison.
    const bool hungry  = player->hunger < player->hunger_Max * kLowGauge;
    const bool thirsty = player->water < player->water_Max * kLowGauge;
    if (!hungry && !thirsty) return false;
    const bool starving =
        player->hunger < player->hunger_Max * kStarving || player->water < player->water_Max * kStarving;
    const auto good = [&](const Item& i) {
        // While thirsty any water will do except item 92, which is accepted only if one of the
        // gauges is also below kStarving.
        if (i.itemType == Type::Water) return thirsty && i.itemID != 92 ? true : thirsty && starving;
        if (i.itemType != Type::Food) return false;
        if (i.hp > 0.0f && !starving) return false; // may poison
        // Food with a positive itemRange counts as a drink too, so it can answer thirst when
        // hunger is still fine.
        return hungry || (thirsty && i.itemRange > 0.0f);
    };
    const auto slotGood = [&](int s) { return good(bag->Items[static_cast<std::size_t>(s)]); };
    // Returning false lets the later activities run, above all Gather, which is how the bot comes
    // by food. Scoop is tried first because it can fill a container it already carries.
    if (Holds(good) == 0) {
        if (thirsty && Scoop()) return true;
        SayOnce(hungry ? "hungry, with nothing to eat" : "thirsty, with nothing to drink");
        return false;
    }
    if (ToHand(slotGood)) return true;
    const Item& hand = bag->HandItem();
    if (!slotGood(bag->selectActSlotIndex)) return false;
    // Copied before the hold starts, as its condition runs in later frames when the slot may hold
    // something else. From a stack of 3 the hold ends at 2; when the last one goes, the id changes
    // instead. The time limit is the item's own itemSpeed plus a second.
    const int id = hand.itemID, slot = bag->selectActSlotIndex, count = hand.itemValue;
    Say(std::string(hand.itemType == Type::Water ? "drinks" : "eats") + " item " + std::to_string(id));
    return Hold(&bag->btn_Action->gameObject(), static_cast<double>(hand.itemSpeed) + 1.0, [slot, id, count] {
        const Inventory* b = Bag();
        if (!b) return true;
        const Item& now = b->Items[static_cast<std::size_t>(slot)];
        return now.itemID != id || now.itemValue < count;
    });
}

// Fills a bottle or a bucket at the nearest pool of water: walks at it until the edge stops it,
// then swings the container over the water.
bool Bot::Scoop() {
    Inventory* bag  = Bag();
    const auto bowl = [bag](int s) {
        const int id = bag->Items[static_cast<std::size_t>(s)].itemID;
        return id == kBottle || id == kBucket;
    };
    // Without a container there is no point in walking to water, so Survive goes on to report the
    // thirst.
    if (!HoldsId(kBottle) && !HoldsId(kBucket)) return false;
    const engine::Vector3 at   = PlayerAt();
    engine::GameObject*   pool = nullptr;
    // Skipped pools are left out here, so after one is given up the next nearest takes its place
    // until the day changes.
    for (engine::GameObject* w : engine::FindAllWithTag("WATER")) {
        bool skip = false;
        for (const engine::Ref<engine::GameObject>& s : skipped_) skip = skip || s.Get() == w;
        if (!skip && (!pool || FlatDistance(w->GetTransform().Position(), at) <
                                   FlatDistance(pool->GetTransform().Position(), at)))
            pool = w;
    }
    if (!pool) return false;
    if (ToHand(bowl)) return true;
    if (!bowl(bag->selectActSlotIndex)) return false;
    const float d = FlatDistance(pool->GetTransform().Position(), at);
    // The centre of a pool cannot be walked to, so the edge is recognised by the lack of progress:
    // the same goal for over a second without a gain, and still within 0.5 of the closest point
    // reached. At the edge of a pool 5 wide the distance never nears zero, which is why no fixed
    // distance is used.
    if (goal_.Get() == pool && now_ - bestAt_ > 1.0 && d < bestDistance_ + 0.5f) {
        // At the edge: a scoop. A pool that gives nothing after a few tries is left for the day.
        if (++scoops_ > 4) {
            scoops_ = 0;
            skipped_.emplace_back(*pool);
            goal_.Reset();
            return false;
        }
        if (scoops_ == 1) Say("scoops water at " + At(pool->GetTransform().Position()));
        const int slot = bag->selectActSlotIndex, id = bag->HandItem().itemID;
        bestAt_ = now_;
        // Success shows as a different item id in the slot, the container having turned into
        // another item. Otherwise the swing ends after 1.5 seconds and counts as a failed try.
        return Hold(&bag->btn_Action->gameObject(), 1.5, [slot, id] {
            const Inventory* b = Bag();
            return !b || b->Items[static_cast<std::size_t>(slot)].itemID != id;
        });
    }
    if (goal_.Get() != pool) scoops_ = 0;
    if (goal_.Get() == pool && d < bestDistance_ - 0.3f) {
        bestDistance_ = d;
        bestAt_       = now_;
        Keys(OnGround(pool->GetTransform().Position()) - at);
        return true;
    }
    // A new pool starts with its present distance as the best, so progress towards the last goal
    // is not mistaken for progress here. goal_, bestDistance_ and bestAt_ are shared with WalkTo.
    if (goal_.Get() != pool) {
        goal_         = *pool;
        bestDistance_ = d;
        bestAt_       = now_;
    }
    Keys(OnGround(pool->GetTransform().Position()) - at);
    return true;
}

bool Bot::UseToilet() {
    PlayerCtrl* player = Player();
    // With a maximum of 100 this starts at 70. Without a standing toilet the need is ignored, and
    // the other activities go on.
    if (player->poo < player->poo_Max * kPooFull) return false;
    BuildItem* toilet = NearestStanding(kToilet, PlayerAt());
    if (!toilet) return false;
    UIMngr* windows = UIMngr::instance.Get();
    // The action button serves whichever structure is near, so it is tapped only when the
    // interface names this very toilet as that structure.
    if (windows && windows->nearStructureGO.Get() == &toilet->gameObject() &&
        Shown(windows->addActButton.Get())) {
        Say("uses the toilet");
        return Tap(windows->addActButton.Get());
    }
    return WalkTo(toilet->gameObject(), now_);
}

// ---------------------------------------------------------------- crafting and the base

bool Bot::Craft() {
    // Runs as a small state machine: craft_ keeps the job from frame to frame and each call makes
    // at most one tap or one stretch of walking. The pause after a failure keeps the bot from
    // trying the same impossible job every frame.
    if (now_ < craftAgain_) return false;
    UIMngr* windows = UIMngr::instance.Get();
    if (!windows) return false;
    if (!craft_) {
        // What the bot wants made next, in order, and is not there yet.
        const bool       hasAxe    = Holds([](const Item& i) { return i.itemType == Type::Axe; }) > 0;
        const bool       hasPickax = Holds([](const Item& i) { return i.itemType == Type::Pickax; }) > 0;
        // A structure counts as present whether it is carried or standing, so it is not made a
        // second time while it waits to be placed. Axes and pickaxes go by type instead, and a
        // better one also satisfies the wish.
        const auto       none      = [](int id) { return !HoldsId(id) && Standing(id).empty(); };
        std::vector<int> wanted;
        if (none(kWorkbench)) wanted.push_back(kWorkbench);
        if (!hasAxe) wanted.push_back(kWoodAxe);
        if (!hasPickax) wanted.push_back(kWoodPickax);
        // Any item with an id from 91 to 96 counts as a container, not just the two that can be
        // crafted here. With none, the bucket is wished for before the bottle.
        if (Holds([](const Item& i) { return i.itemID >= kBottle && i.itemID <= 96; }) == 0) {
            wanted.push_back(kBucket);
            wanted.push_back(kBottle);
        }
        if (kind_ == Kind::Builder) {
            if (none(kCampfire)) wanted.push_back(kCampfire);
            if (none(kToilet)) wanted.push_back(kToilet);
            if (none(kFactory)) wanted.push_back(kFactory);
            if (Holds([](const Item& i) { return i.itemType == Type::Wrench; }) == 0)
                wanted.push_back(kWrench);
            for (int id : BaseWanted()) wanted.push_back(id);
        }
        // Takes the first wish that can be made now, not simply the first wish: one without
        // materials or without its station standing is passed over, and the list is built anew
        // next time.
        for (int id : wanted) {
            const std::optional<RecipePlace> place = FindRecipe(id);
            if (!place || !CanMake(id)) continue;
            if (place->station == Station::Workbench && Standing(kWorkbench).empty()) continue;
            if (place->station == Station::Factory && Standing(kFactory).empty()) continue;
            craft_ = Crafting{id, place->station, place->page, place->slot, 0};
            break;
        }
        if (!craft_) return false;
    }
    Crafting&  c       = *craft_;
    // Returns false so that it can follow a failed tap after ||. At time 100 it blocks new jobs
    // until 120 and frees the frame for the activities further down.
    const auto give_up = [&] {
        craft_.reset();
        craftAgain_ = now_ + kCraftPause;
        Keys(std::nullopt);
        return false;
    };
    engine::GameObject* window = c.station == Station::Hand        ? windows->UIWindow.basicCraft.Get()
                                 : c.station == Station::Workbench ? windows->UIWindow.craft.Get()
                                                                   : windows->UIWindow.factory.Get();
    const std::string   page   = c.station == Station::Hand ? "Page" : "Page" + std::to_string(c.page + 1);
    switch (c.step) {
    case 0: // open the station
        // A window that is already open needs no tap; a second one on the inventory button would
        // close it. The call to itself goes one level deep, since step 1 does not return to this
        // case.
        if (Shown(window)) {
            c.step = 1;
            return Craft();
        }
        if (c.station == Station::Hand) {
            ++c.step;
            return Tap(engine::Engine::Current().Find("Canvas/InventoryButton")) || give_up();
        } else {
            BuildItem* station =
                NearestStanding(c.station == Station::Workbench ? kWorkbench : kFactory, PlayerAt());
            if (!station) return give_up();
            if (windows->nearStructureGO.Get() == &station->gameObject() &&
                Shown(windows->addActButton.Get())) {
                // The step moves on before the tap takes effect. The next call finds the window
                // open in step 1, or gives up if it did not appear.
                ++c.step;
                return Tap(windows->addActButton.Get()) || give_up();
            }
            if (!WalkTo(station->gameObject(), now_)) return give_up();
            return true;
        }
    case 1: { // the page, then the recipe
        if (!Shown(window)) return give_up();
        if (!c.said) Say("crafts item " + std::to_string(c.id) + " " + StationName(c.station));
        // Step 1 can be entered several times while pages are turned, and this flag keeps the
        // announcement to one.
        c.said = true;
        // Turns one page per call and stays in this step until the page matches, so going from
        // page 0 to page 2 takes two taps.
        if (c.station == Station::Workbench && windows->craftSystem &&
            windows->craftSystem->curPageIndex != c.page)
            return Tap(ChildOf(window, "RightArrow")) || give_up();
        ++c.step;
        return Tap(ChildOf(window, page + "/Slot" + std::to_string(c.slot))) || give_up();
    }
    case 2: // make it
        ++c.step;
        return Tap(ChildOf(window, "MakingButton")) || give_up();
    default: // close the window
        craft_.reset();
        if (c.station == Station::Hand && Shown(window))
            return Tap(engine::Engine::Current().Find("Canvas/InventoryButton"));
        return false;
    }
}

// The base the builder puts up around its home: two towers inside, a ring of walls with a door.
std::vector<int> Bot::BaseWanted() const {
    std::vector<int> wanted;
    // Pieces in the inventory count along with those standing. Otherwise the builder would go on
    // crafting while finished pieces wait to be placed.
    const int        towers = static_cast<int>(Standing(kWoodTower).size()) +
                       Holds([](const Item& i) { return i.itemID == kWoodTower; });
    const int walls = static_cast<int>(Standing(kWoodWall).size()) +
                      Holds([](const Item& i) { return i.itemID == kWoodWall; });
    const int doors = static_cast<int>(Standing(kWoodDoor).size()) +
                      Holds([](const Item& i) { return i.itemID == kWoodDoor; });
    if (towers < 2) wanted.push_back(kWoodTower);
    // The ring has 24 cells, one of them the door's, so walls are wanted up to 23. Without a home
    // the list is empty, the limit becomes -1, and no wall is asked for.
    if (walls < static_cast<int>(BaseCells().size()) - 1) wanted.push_back(kWoodWall);
    if (doors < 1) wanted.push_back(kWoodDoor);
    return wanted;
}

// The cells of the ring around the home, the door's first (on the +z side).
std::vector<engine::Vector3> Bot::BaseCells() const {
    std::vector<engine::Vector3> cells;
    if (!home_) return cells;
    // Rounding puts the ring on whole cells: a home at (10.4, -2.6) is centred on (10, -3), and
    // the door goes to (10, 0). Since home can move, the ring is worked out afresh on each call.
    const float hx = std::round(home_->x), hz = std::round(home_->z), r = kBaseRadius;
    // Place relies on the door's cell being first: it takes the front for the door and the rest
    // for the walls.
    cells.push_back({hx, 0.0f, hz + r});
    for (float i = -r; i <= r; i += 1.0f) {
        // Skips the middle of the +z side, which the door already has. This loop gives 6 cells
        // there and 7 on the -z side, corners included; the next adds 5 on each of the other two
        // sides, for 24 with the door.
        if (i != 0.0f) cells.push_back({hx + i, 0.0f, hz + r});
        cells.push_back({hx + i, 0.0f, hz - r});
    }
    for (float i = -r + 1.0f; i <= r - 1.0f; i += 1.0f) {
        cells.push_back({hx - r, 0.0f, hz + i});
        cells.push_back({hx + r, 0.0f, hz + i});
    }
    return cells;
}

// A structure from the inventory goes down: the station and the campfire anywhere near home,
// the builder's towers inside its ring and the walls and the door on it.
bool Bot::Place() {
    PlayerCtrl* player = Player();
    Inventory*  bag    = Bag();
    if (!bag || !home_) return false;
    int id = -1;
    // The order of the list decides what goes down first when several structures are carried.
    // Kinds other than the builder place only the workbench.
    for (int want : {kWorkbench, kCampfire, kToilet, kFactory, kWoodTower, kWoodWall, kWoodDoor})
        if (HoldsId(want) && (kind_ == Kind::Builder || want == kWorkbench)) {
            id = want;
            break;
        }
    if (id < 0) return false;
    // Where it goes: a free cell of the ring for walls and the door, else near home.
    std::optional<engine::Vector3> cell;
    if (id == kWoodWall || id == kWoodDoor || id == kWoodTower) {
        const std::vector<engine::Vector3> ring = BaseCells();
        std::vector<engine::Vector3>       spots;
        if (id == kWoodDoor)
            spots = {ring.front()};
        else if (id == kWoodWall)
            spots.assign(ring.begin() + 1, ring.end());
        else
            spots = {*home_ + engine::Vector3{-2.0f, 0.0f, -2.0f},
                     *home_ + engine::Vector3{2.0f, 0.0f, -2.0f}};
        for (const engine::Vector3& s : spots) {
            bool taken = false;
            if (const BuildMngr* build = BuildMngr::instance.Get())
                for (const engine::Ref<BuildItem>& b : build->buildScriptPool)
                    taken = taken || (b && b->gameObject().ActiveInHierarchy() &&
                                      FlatDistance(b->transform().Position(), s) < 0.5f);
            bool skip = false;
            for (const engine::Vector3& k : skippedCells_) skip = skip || FlatDistance(k, s) < 0.5f;
            if (!taken && !skip) {
                cell = s;
                break;
            }
        }
        if (!cell) return false;
    }
    const auto holding = [bag, id](int s) { return bag->Items[static_cast<std::size_t>(s)].itemID == id; };
    if (ToHand(holding)) return true;
    if (!holding(bag->selectActSlotIndex)) return false;
    const engine::Vector3 at = PlayerAt();
    bool                  here;
    if (cell) {
        // What matters is where the build grid is, not the player. Without a grid transform the
        // player's own position stands in for it.
        const engine::Vector3 grid = player->buildGridTr ? OnGround(player->buildGridTr->Position()) : at;
        here                       = FlatDistance(grid, *cell) < 0.5f;
        if (!here) {
            // Walk at the cell from its outside (from home for the towers): the grid lies ahead.
            if (!placeCell_ || FlatDistance(*placeCell_, *cell) > 0.1f) {
                placeCell_    = *cell;
                bestDistance_ = FlatDistance(at, *cell);
                bestAt_       = now_;
            }
            const float d = FlatDistance(at, *cell);
            if (d < bestDistance_ - 0.3f) {
                bestDistance_ = d;
                bestAt_       = now_;
            } else if (now_ - bestAt_ > kStuck || d < 0.4f) {
                // Unlike skipped_, this list is not emptied when the day changes.
                skippedCells_.push_back(*cell);
                Say("cannot place item " + std::to_string(id) + " at " + At(*cell));
                return false;
            }
            Keys(*cell - at);
            return true;
        }
    } else {
        // The builder's stations go near home, if it can get there; the gatherer's where it is.
        const float d = FlatDistance(at, *home_);
        if (kind_ == Kind::Builder && d > 6.0f && !placeAnywhere_) {
            if (placeCell_ != home_) {
                placeCell_    = home_;
                bestDistance_ = d;
                bestAt_       = now_;
            }
            if (d < bestDistance_ - 0.3f) {
                bestDistance_ = d;
                bestAt_       = now_;
            } else if (now_ - bestAt_ > kStuck) {
                // Home could not be approached, so the next call skips this branch and places the
                // structure where the builder stands. The flag is cleared once a placement starts,
                // so the next structure tries for home again.
                placeAnywhere_ = true;
            }
            Keys(*home_ - at);
            return true;
        }
    }
    if (!player->ableBuild) {
        // The cell ahead is taken: a step aside along the ring of directions.
        placeTurn_                                 = (placeTurn_ + 1) % 4;
        const std::array<engine::Vector3, 4> steps = {
            engine::Vector3{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
        Keys(steps[static_cast<std::size_t>(placeTurn_)]);
        return true;
    }
    Say("places item " + std::to_string(id));
    placeAnywhere_ = false;
    const int slot = bag->selectActSlotIndex, count = bag->HandItem().itemValue;
    // Ends when the stack shrinks or the slot holds another item, the signs that the structure has
    // left the inventory. If neither happens, the time limit returns control and a later decision
    // can try again.
    return Hold(&bag->btn_Action->gameObject(), static_cast<double>(bag->HandItem().itemSpeed) + 1.0,
                [slot, id, count] {
                    const Inventory* b = Bag();
                    if (!b) return true;
                    const Item& now = b->Items[static_cast<std::size_t>(slot)];
                    return now.itemID != id || now.itemValue < count;
                });
}

// At dawn the builder mends what the night broke, with a wrench when it has one.
bool Bot::Repair() {
    const GameMngr* run = GameMngr::instance.Get();
    // dawnOf_ holds the last day that was settled. It is set when there is nothing to mend or no
    // wrench, so the search stops for that day, but not after a single repair, so the builder goes
    // on to the next damaged structure.
    if (kind_ != Kind::Builder || run->isNight || dawnOf_ == run->dayCount) return false;
    Inventory* bag = Bag();
    if (!bag || Holds([](const Item& i) { return i.itemType == Type::Wrench; }) == 0) {
        dawnOf_ = run->dayCount;
        return false;
    }
    BuildItem* broken = nullptr;
    // Damaged means fewer hit points than the structure's item lists as its full value. The
    // nearest one is mended first.
    if (const BuildMngr* build = BuildMngr::instance.Get())
        for (const engine::Ref<BuildItem>& b : build->buildScriptPool)
            if (b && b->gameObject().ActiveInHierarchy() && b->hp < b->item.hp &&
                (!broken || FlatDistance(b->transform().Position(), PlayerAt()) <
                                FlatDistance(broken->transform().Position(), PlayerAt())))
                broken = b.Get();
    if (!broken) {
        if (dawnOf_ != run->dayCount) Say("nothing to repair on day " + std::to_string(run->dayCount));
        dawnOf_ = run->dayCount;
        return false;
    }
    if (ToHand([bag](int s) { return bag->Items[static_cast<std::size_t>(s)].itemType == Type::Wrench; }))
        return true;
    PlayerCtrl* player = Player();
    // The action button works on the player's current target, so the hold starts only when that is
    // the broken structure itself and not something beside it.
    if (player->targetObj.Get() == &broken->gameObject()) {
        Say("repairs item " + std::to_string(broken->item.itemID));
        engine::Ref<BuildItem> target = *broken;
        // The condition holds a Ref and asks whether the structure still exists, because it may be
        // destroyed during the up to 20 seconds the hold lasts.
        return Hold(&bag->btn_Action->gameObject(), kLongestHold, [target] {
            return !target || !target->gameObject().ActiveInHierarchy() || target->hp >= target->item.hp;
        });
    }
    return WalkTo(broken->gameObject(), now_);
}

// ---------------------------------------------------------------- the day and the night

// The fighter turns on the nearest creature that comes near, and runs for home at low HP.
bool Bot::Fight() {
    PlayerCtrl*           player  = Player();
    const engine::Vector3 at      = PlayerAt();
    engine::GameObject*   nearest = nullptr;
    for (engine::GameObject* c : engine::FindAllWithTag("Creature")) {
        // One that comes for the player: tracing or attacking it, near.
        const CreatureBase* creature = c->GetComponent<CreatureBase>();
        if (!creature || creature->hp <= 0.0f) continue;
        const bool chasing = creature->creatureState == CreatureBase::CreatureState::Trace ||
                             creature->creatureState == CreatureBase::CreatureState::Attack;
        // A creature that hunts something else is left alone, even when it is close by.
        if (!chasing || creature->target.Get() != &player->transform()) continue;
        if (FlatDistance(c->GetTransform().Position(), at) > kCreatureNear) continue;
        if (!nearest || FlatDistance(c->GetTransform().Position(), at) <
                            FlatDistance(nearest->GetTransform().Position(), at))
            nearest = c;
    }
    if (!nearest) {
        // Ends the flight once nothing gives chase, so the next one is announced again.
        fleeing_ = false;
        return false;
    }
    if (player->hp < player->hp_Max * kFleeHp) {
        if (!fleeing_) Say("flees at " + std::to_string(static_cast<int>(player->hp)) + " HP");
        fleeing_ = true;
        // Away from it: towards home when home lies that way, else straight away.
        const engine::Vector3 away = at - OnGround(nearest->GetTransform().Position());
        const bool            homeward =
            home_ && FlatDistance(at, *home_) > kAtHome && engine::Dot(*home_ - at, away) > 0.0f;
        Keys(homeward ? *home_ - at : away);
        return true;
    }
    if (ReadyHands(static_cast<int>(Type::Weapon))) return true;
    if (player->targetObj.Get() == nearest && FlatDistance(nearest->GetTransform().Position(), at) < kReach) {
        // fought_ serves only the message, so a fight that takes several holds is announced once
        // per creature.
        if (fought_.Get() != nearest) Say("attacks a creature at " + At(nearest->GetTransform().Position()));
        fought_                                = *nearest;
        engine::Ref<engine::GameObject> target = *nearest;
        Inventory*                      bag    = Bag();
        // No decision is made during a hold, so the condition itself has to watch the player's HP.
        // Without that test the fighter could not turn to flee before the two seconds are over.
        return Hold(&bag->btn_Action->gameObject(), 2.0, [target] {
            const PlayerCtrl* p = Player();
            return !target || !target->ActiveInHierarchy() || (p && p->hp < p->hp_Max * kFleeHp);
        });
    }
    Keys(OnGround(nearest->GetTransform().Position()) - at);
    return true;
}

bool Bot::GoHome() {
    const GameMngr* run = GameMngr::instance.Get();
    if (!run->isNight || !home_) return false;
    const engine::Vector3 at = PlayerAt();
    // Runs once per night, on the first call with a new day count, and clears what the night
    // before left behind, including a blocked way home.
    if (nightOf_ != run->dayCount) {
        nightOf_     = run->dayCount;
        homeBlocked_ = false;
        homeBest_    = 0.0f;
        Say("night falls on day " + std::to_string(run->dayCount) + ": going home");
    }
    if (FlatDistance(at, *home_) <= kAtHome || homeBlocked_) return false;
    // Zero stands for no measurement yet. It cannot be mistaken for a real one, because this line
    // is reached only farther than kAtHome from home.
    if (homeBest_ == 0.0f || FlatDistance(at, *home_) < homeBest_ - 0.3f) {
        homeBest_   = FlatDistance(at, *home_);
        homeBestAt_ = now_;
    } else if (now_ - homeBestAt_ > kStuck) {
        // Something stands in the way: the night is spent where it is.
        Say("cannot reach home: resting here");
        // Holds for the rest of the night: GoHome then returns false at once, and the bot does its
        // work and rests where it stopped.
        homeBlocked_ = true;
        return false;
    }
    Keys(*home_ - at);
    return true;
}

// The night once home (or as near as it got): what can be done there, then rest.
bool Bot::Rest() {
    // Reached only when nothing above had work to do. Returning true keeps Decide from going on to
    // Gather in the dark.
    if (!GameMngr::instance->isNight) return false;
    Keys(std::nullopt);
    SayOnce("rests for the night");
    return true;
}

// Walks at `target`; false once it is out of reach (no nearer for a while), and then skipped
// until the next morning.
bool Bot::WalkTo(engine::GameObject& target, double now) {
    // Does not notice arrival: the caller must test for its target being in reach before it calls,
    // or a player standing at the target would be taken for stuck.
    const engine::Vector3 at = PlayerAt();
    const float           d  = FlatDistance(target.GetTransform().Position(), at);
    if (goal_.Get() != &target) {
        goal_         = target;
        bestDistance_ = d;
        bestAt_       = now;
    } else if (d < bestDistance_ - 0.3f) {
        bestDistance_ = d;
        bestAt_       = now;
    } else if (now - bestAt_ > kStuck) {
        // Gather and Scoop pass over what is listed here. Dropping the goal as well makes a later
        // walk to the same target start a fresh measurement.
        skipped_.emplace_back(target);
        goal_.Reset();
        Keys(std::nullopt);
        return false;
    }
    Keys(OnGround(target.GetTransform().Position()) - at);
    return true;
}

// Remembers the answer per id, negative ones too, because Gather asks for every tree and rock in
// each decision while food is short.
bool Bot::Feeds(const NaturalMngr& naturals, int id) {
    const auto known = feeds_.find(id);
    if (known != feeds_.end()) return known->second;
    return feeds_[id] = DropsFood(naturals, id);
}

bool Bot::Gather(double now) {
    const NaturalMngr* naturals = NaturalMngr::instance.Get();
    PlayerCtrl*        player   = Player();
    if (!naturals) return false;
    const engine::Vector3 at   = PlayerAt();
    NaturalObject*        best = nullptr;
    bool                  rock = false, food = false;
    // Short of food, what drops food comes first, however far.
    const bool wantFood =
        Holds([](const Item& i) { return i.itemType == Type::Food && i.hp <= 0.0f; }) < kFoodStock;
    for (const NaturalMngr::Pool* pool : {&naturals->treeScriptPool, &naturals->rockScriptPool}) {
        for (const engine::Ref<NaturalObject>& n : *pool) {
            if (!n || !n->gameObject().ActiveInHierarchy()) continue;
            bool skip = false;
            for (const engine::Ref<engine::GameObject>& s : skipped_)
                skip = skip || s.Get() == &n->gameObject();
            if (skip) continue;
            const bool feeds = wantFood && Feeds(*naturals, n->naturalID);
            // Food beats anything that gives none, at any distance; within the same class the
            // nearer wins. A plain tree at 3 loses to a food source at 40, which then loses to
            // another food source at 20. When food is not short, `feeds` is false throughout and
            // distance alone decides.
            if (!best || (feeds && !food) ||
                (feeds == food && FlatDistance(n->transform().Position(), at) <
                                      FlatDistance(best->transform().Position(), at))) {
                best = n.Get();
                rock = pool == &naturals->rockScriptPool;
                food = feeds;
            }
        }
    }
    if (!best) return false;
    if (ReadyHands(static_cast<int>(rock ? Type::Pickax : Type::Axe))) return true;
    engine::GameObject* target = player->targetObj.Get();
    // Any natural object already targeted and in reach is worked on, even if it is not the chosen
    // one, which also clears what stands in the way.
    const bool inView = target && target->GetComponent<NaturalObject>() && target->ActiveInHierarchy() &&
                        FlatDistance(target->GetTransform().Position(), at) < kReach;
    if (inView) {
        engine::Ref<engine::GameObject> hit = *target;
        Inventory*                      bag = Bag();
        // The goal is dropped so that the time spent hitting does not count as being stuck when
        // the walk goes on.
        goal_.Reset();
        return Hold(&bag->btn_Action->gameObject(), kLongestHold,
                    [hit] { return !hit || !hit->ActiveInHierarchy(); });
    }
    // If the walk fails, the target is now in skipped_. This decision ends idle, and the next one
    // picks another.
    return WalkTo(best->gameObject(), now);
}

} // namespace vorrowdun::app
