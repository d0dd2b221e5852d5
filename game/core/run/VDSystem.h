// The in-game registry on the object tagged "GameManager": the run's managers, the character and
// item tables, a few interface components and the player, found once at creation so that every
// other component reaches them here instead of searching the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class ActorDatabase;
class ArmorSystem;
class BalanceMngr;
class CharacterWindow;
class FadeInOut;
class HomeSystem;
class ItemDatabase;
class MapMngr;
class PlayerCtrl;
class TimeMngr;
class WeatherMngr;

class VDSystem : public engine::Component {
public:
    engine::Ref<BalanceMngr>        balanceMngr;     // "GameManager"
    engine::Ref<TimeMngr>           timeMngr;        // "GameManager"
    engine::Ref<MapMngr>            mapMngr;         // "MapMngr", in the level's map scene
    engine::Ref<WeatherMngr>        weatherMngr;     // "GameManager"
    engine::Ref<HomeSystem>         homeSystem;      // "UIManager"
    engine::Ref<ActorDatabase>      actorDatabase;   // "BlueprintDatabase"
    engine::Ref<ItemDatabase>       database;        // "ItemDatabase"
    engine::Ref<ArmorSystem>        armorSystem;     // "ArmorSystem"
    engine::Ref<CharacterWindow>    characterWindow; // "CharacterWindow"
    engine::Ref<FadeInOut>          fadeInOut;       // scene data
    engine::Ref<engine::GameObject> player;          // set by the run manager when it makes the player
    engine::Ref<PlayerCtrl>         playerCtrl;
    engine::Ref<engine::Transform>  playerTr;

    // The registry of the game scene, on the object tagged "GameManager"; nullptr outside one.
    [[nodiscard]] static VDSystem* Find();

protected:
    // Fills the lookups in declaration order; a missing one is logged by its tag.
    void OnCreate() override;
};

} // namespace vorrowdun
