// A new run of Cube on the forest level with the player awake at the origin, its model facing
// world +z, and what the player's actions meet put in front of it: natural objects, creatures,
// structures and pools, built the way the world puts them on the map.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiDriver.h"
#include "support/RunFixture.h"

namespace vorrowdun {
class BuildItem;
class CreatureBase;
class Inventory;
class Item;
class Lava;
class NaturalObject;
class PlayerCtrl;
class WaterAndIce;
} // namespace vorrowdun

namespace vorrowdun::testing {

class ActionRun {
public:
    static constexpr double kFine = 1.0 / 64.0;

    explicit ActionRun(int level = 0);

    RunFixture run;
    // A finger on the screen, at frames of 1/64 s.
    engine::UiDriver finger{engine::PointerButton::Touch, 0, kFine};

    [[nodiscard]] PlayerCtrl& Player() const;
    [[nodiscard]] Inventory&  Bag() const;
    // The hand slot holds `count` fresh items of catalogue id `id` (-1: nothing); the action
    // button redraws as the inventory would have it.
    Item& Hold(int id, int count = 1);

    // A natural object of its row's kind, made by the natural manager at `at`, past its first
    // frame and then given `hp`. The constructor has hidden every object the map started with.
    NaturalObject& Natural(int naturalID, engine::Vector3 at, float hp = 1000.0f);
    // A pig of `hp` HP standing still at `at`, one of the day animals.
    CreatureBase& Creature(engine::Vector3 at, float hp = 1000.0f);
    // Placed by the structure manager, as the player places it.
    BuildItem&   Structure(int itemID, engine::Vector3 at);
    WaterAndIce& Water(engine::Vector3 at, float amount);
    Lava&        LavaPool(engine::Vector3 at, float amount);

    // The target the view scan would give.
    void Aim(engine::GameObject& target);
    // The hit moment of the swing clip (its animation event).
    void Hit();
    // The action button.
    void Press();
    void Release();
    void Frames(int n, double dt = kFine);
    // How many instances of effect `id` show now.
    [[nodiscard]] static int EffectsShown(int id);
};

} // namespace vorrowdun::testing
