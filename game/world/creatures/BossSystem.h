// The boss fight: the cast at an altar that summons the level's field boss, the beams that show
// where it came, the darkened screen, the boss music and the countdown, and the fight's three
// ends: the boss's death, the time running out and the altar taken away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class PlayerCtrl;

class BossSystem : public engine::Component {
public:
    static engine::Ref<BossSystem> instance;

    engine::Ref<PlayerCtrl>         playerCtrl;  // on the object tagged "Player"
    engine::Ref<engine::GameObject> curAltarObj; // the altar casting, or the one whose boss fights
    bool                            calledBoss      = false; // a boss fight runs
    bool                            casting         = false; // a summoning cast runs
    int                             bossPosEffectID = 34;    // the beams ("BossPosition")
    engine::Ref<engine::GameObject> dustEffect;              // at the altar while it casts
    engine::Ref<engine::GameObject> darkScreen;              // over the screen during a fight (scene data)
    float                           castTime = 5.0f;         // seconds of casting
    engine::Ref<engine::GameObject> loadingParentObj;        // the cast bar's frame (scene data)
    engine::Ref<engine::Image>      loadingBarImage;         // the cast bar (scene data)
    float                           loadingTime = 0.0f;      // seconds cast so far

    // The cast starts at `altar`: the player dances, facing world -z, and the bar fills.
    void StartCastSpell(engine::GameObject& altar);
    // The cast is cancelled: candles out, no altar, bar hidden, the player idle.
    void            StopCastSpell();
    engine::Routine CastingSpell();
    // The cast is done: the boss comes far away, and the fight begins.
    void CallBoss();
    // Three beams from the altar to the boss, 2 s apart, while the fight and its altar last.
    engine::Routine BossPositionEffect(engine::Ref<engine::Transform> bossTr);
    // The boss died: the fight is won; a standing altar is used up.
    void DeathBoss();
    // The altar was taken away during the fight: the boss vanishes.
    void PickUpAltar();
    // The countdown ran out: the altar bursts into its three stones and the boss vanishes.
    void ForceDestroyAltar();

    // What the headless summary shows: {calledBoss, timeRemaining}; null outside a run.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;

private:
    // What every end of the fight does: no fight, the screen light again, the music back.
    void EndFight();
    void HideDust();
};

} // namespace vorrowdun
