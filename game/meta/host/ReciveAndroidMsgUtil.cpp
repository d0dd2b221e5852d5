#include "game/meta/host/ReciveAndroidMsgUtil.h"

#include "game/meta/host/SendMsgAndroidUtil.h"

#include <string>
#include <variant>

namespace vorrowdun {

void ReciveAndroidMsgUtil::OnCreate() {
    OnMessage(std::string(kRewardEntry), [this](const engine::MessageArg& arg) {
        if (const std::string* text = std::get_if<std::string>(&arg)) GetAndroidMsg(*text);
    });
}

void ReciveAndroidMsgUtil::GetAndroidMsg(const std::string& rewardType) {
    SendMsgAndroidUtil::Instance().DispatchRewardEvent(rewardType);
}

} // namespace vorrowdun
