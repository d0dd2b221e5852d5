// The pending-ad path of rewarded ads: a screen names the kind of ad it waits for, and the ad
// network's reward or failure reaches that screen's handler.
// Stand-in until the ads subsystem lands: only the game-over kind, which the run serves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class RewardedAdScript : public engine::Component {
public:
    enum class AdState : int {
        None      = 0,
        GetRuby   = 1,
        LoadLevel = 2,
        GameOver  = 3,
        Anvil     = 4,
        Bank      = 5,
        Billboard = 6
    };

    static engine::Ref<RewardedAdScript> instance;

    AdState adState = AdState::None; // the ad waited for

    void AdSuccess();
    void AdFailed();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
