// The pending rewarded ad: a screen that offers a reward for watching an ad marks the ad as
// pending with the state naming that screen; the ad network's outcome then runs that screen's
// success or failure handler, once, and the pending ad is cleared. Kept across scene loads.
//
// A pending ad always ends. Asking for one requests the ad at once; the network's reward with its
// success flag is a success; a failed request, a reward without the flag, an ad that expires, an
// ad closed with no reward within kCloseGrace seconds and no outcome within kTimeout seconds (both
// unscaled, so a screen that stopped time still gets its answer) are failures. An outcome whose
// screen is gone does nothing to that screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/storage/JsonRecord.h"

#include <optional>
#include <string_view>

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

    static constexpr double kCloseGrace = 2.0;  // a reward may follow the ad's close this late
    static constexpr double kTimeout    = 60.0; // from the request to the outcome

    // The first copy made; a later copy lives on but never becomes it.
    static engine::Ref<RewardedAdScript> instance;

    AdState adState   = AdState::None; // the screen of the pending ad
    bool    cfPlay    = false;         // an ad is pending; screens ask for one only while it is false
    int     succeeded = 0;             // pending ads ended by a reward, since launch
    int     failed    = 0;             // and by a failure

    // Marks an ad pending for `state` and requests it. A screen asks only while none is pending;
    // one still pending is ended as failed first, so its screen is never left waiting.
    void CallShowAd(AdState state);
    // The outcome: the pending screen's handler runs, then the pending ad is cleared. With nothing
    // pending they only clear.
    void AdSuccess();
    void AdFailed();
    // The ad on show was closed: without a reward soon after, that is a failure.
    void AdClosed();

    [[nodiscard]] static std::string_view StateName(AdState state);
    // What the headless summary shows: {"pending": state name or null, "succeeded", "failed"};
    // null without the ads object.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // The screen's handler runs first, then the pending ad is cleared.
    void End(bool success);
    void Clear();

    double                requestedAt_ = 0.0; // unscaled
    std::optional<double> closedAt_;          // unscaled
};

} // namespace vorrowdun
