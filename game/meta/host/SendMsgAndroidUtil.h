// The bridge to the host application: screen signals ("Open"/"Close" + a screen name) and
// rewarded-ad requests whose reward arrives later under "Reward" + the ad type.
// Stand-in until the host subsystem lands: only the two sends the run core makes.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace vorrowdun {

class SendMsgAndroidUtil : public engine::Component {
public:
    // The bridge on the kept object "Util", made on first use.
    [[nodiscard]] static SendMsgAndroidUtil& Instance();

    // Sends "Open" + uiName or "Close" + uiName.
    void ClickOpenUIBtn(std::string_view uiName, bool isOpen);
    // Waits for the reward "Reward" + adType (a callback still waiting there is replaced) and
    // asks the host for the ad; `act` runs once when the host reports it.
    void ClickWatchAdBtn(std::string_view adType, engine::Callback act);

protected:
    void OnCreate() override;

private:
    static engine::Ref<SendMsgAndroidUtil> instance;
    bool                                   connected = false; // the host's bridge object exists
};

} // namespace vorrowdun
