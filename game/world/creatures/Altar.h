// The summoning altar (structure 82): its structure button starts the cast that calls the field
// boss, or cancels a cast that runs; its candles burn while it casts or its boss fights; the
// first altar placed reports its achievement; and its going ends the fight or the cast it held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class Altar : public engine::Component {
public:
    static constexpr int kFirstAltarAchievement = 0;

    bool                            firstSet = false; // past its first frame: a later showing is a reuse
    engine::Ref<engine::GameObject> candleObj;        // the child "CandleObj"
    engine::Ref<engine::Transform>  effectPoint;      // the child "EffectPoint", where the beams start

    // A boss already summoned: notice 19. A cast running (at any altar): it is cancelled.
    // Otherwise the cast starts here and the candles are lit.
    void CastSpell();
    // Lights the candles and makes this the fight's altar.
    void ForceSummoned();
    void ShowCandles(bool on) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The first altar ever placed or loaded reports its achievement, once.
    static void FirstAltarCheck();
};

} // namespace vorrowdun
