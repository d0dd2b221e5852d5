// The game's side of the host bridge: every screen signal ("Open"/"Close" + screen) and every
// host ad request ("Reward" + ad type) goes to the host through it, and a watched reward the host
// reports runs the callback waiting under its key, once. On the object "Util", made on first use
// and kept across scene loads. Without the host's object nothing is sent, and requests still
// keep their callbacks.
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

    // A screen opened or closed.
    void ClickOpenUIBtn(std::string_view uiName, bool isOpen);
    // Waits for the host to report kRewardPrefix + `adType`, then `act` runs once unless its owner
    // is gone by then; the key is sent to the host. An empty `adType` does nothing.
    void ClickWatchAdBtn(std::string_view adType, engine::Callback act);
    // The waiting callbacks by key: one equal to the waiting one (same owner and operation) keeps
    // it, any other replaces it.
    void               AddAdListener(std::string_view key, engine::Callback act);
    void               RemoveAdListener(std::string_view key);
    [[nodiscard]] bool CheckRegister(std::string_view key);
    // The host reported `key`: its callback runs and leaves the table.
    void DispatchRewardEvent(std::string_view key);
    // A custom reward of `num`, for the callback a caller stored (the game stores none).
    void AddCustomAdReward(engine::CallbackOf<int> act);
    void DispatchCustomAdReward(int num);

    // Host messages the bridge offers that the game does not send.
    void NotifyMessage(std::string_view msg);
    void NotifyGameWin();
    void NotifyGameOver();
    void ClickOpenSettingBtn(bool isOpen);
    void ClickPauseBtn(bool isPause);
    void ClickSelectBtn(std::string_view btnName);
    void LoadScene(std::string_view scenceName);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Send(std::string_view message);

    static inline engine::Ref<SendMsgAndroidUtil> instance;
    bool                                          javaObj_ = false; // the host's object could be made
    engine::CallbackOf<int>                       custRewardAct_;
};

} // namespace vorrowdun
