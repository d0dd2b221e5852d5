// The game's side of the host bridge: every screen signal ("Open"/"Close" + screen) and every
// host ad request ("Reward" + ad type) goes to the host through it, and a watched reward the host
// reports runs the callback waiting under its key, once. On the object "Util", made on first use
// and kept across scene loads.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/HostBridge.h"

#include <string_view>

namespace vorrowdun {

class SendMsgAndroidUtil : public engine::Component {
public:
    // The host's object: its class and the method that takes the game's messages.
    static constexpr std::string_view kHostClass  = "com.android.boot.faker.AndroidHelper";
    static constexpr std::string_view kHostMethod = "invoke";
    // A host ad request begins with this, followed by the ad type.
    static constexpr std::string_view kRewardPrefix = "Reward";

    // How the host answers an ad request: the same text to ReciveAndroidMsgUtil's reward entry on
    // "Util". The stand-ins of the host answer the same way.
    [[nodiscard]] static engine::HostRewardRoute RewardRoute();

    // The sender; the first use makes "Util" with the sender and the receiver.
    [[nodiscard]] static SendMsgAndroidUtil& Instance();

    void ClickOpenUIBtn(std::string_view uiName, bool isOpen);
    // Waits for the host to report kRewardPrefix + `adType`; then `act` runs once, unless its owner is
    // gone by then. A callback still waiting under that key is replaced.
    void ClickWatchAdBtn(std::string_view adType, engine::Callback act);
    // The host reported `key`.
    void DispatchRewardEvent(std::string_view key);

protected:
    void OnCreate() override;

private:
    void Send(std::string_view message);

    static inline engine::Ref<SendMsgAndroidUtil> instance;
    bool                                          javaObj_ = false; // the host's object could be made
};

} // namespace vorrowdun
