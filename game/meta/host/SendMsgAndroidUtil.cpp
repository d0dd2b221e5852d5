#include "game/meta/host/SendMsgAndroidUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HostRewardTable.h"
#include "engine/platform/Platform.h"
#include "game/meta/host/ReciveAndroidMsgUtil.h"

#include <string>

namespace vorrowdun {

engine::HostRewardRoute SendMsgAndroidUtil::RewardRoute() {
    return {std::string(kRewardPrefix), std::string(ReciveAndroidMsgUtil::kObjectName),
            std::string(ReciveAndroidMsgUtil::kRewardEntry)};
}

SendMsgAndroidUtil& SendMsgAndroidUtil::Instance() {
    if (!instance) {
        engine::GameObject* util = engine::Find(ReciveAndroidMsgUtil::kObjectName);
        if (!util) {
            util = &engine::CreateObject(std::string(ReciveAndroidMsgUtil::kObjectName));
            engine::KeepAcrossLoads(*util);
        }
        SendMsgAndroidUtil* bridge = util->GetComponent<SendMsgAndroidUtil>();
        instance                   = bridge ? bridge : &util->AddComponent<SendMsgAndroidUtil>();
        if (!util->GetComponent<ReciveAndroidMsgUtil>()) util->AddComponent<ReciveAndroidMsgUtil>();
    }
    return *instance;
}

void SendMsgAndroidUtil::OnCreate() {
    if (!instance) instance = this;
    javaObj_ = engine::GetService<engine::Platform>().Host().Connect(kHostClass, kHostMethod);
    if (!javaObj_) engine::Log::Warn("host: no host object; screen signals and ad requests are not sent");
}

void SendMsgAndroidUtil::Send(std::string_view message) {
    if (javaObj_) engine::GetService<engine::Platform>().Host().Send(message);
}

void SendMsgAndroidUtil::ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
    Send(std::string(isOpen ? "Open" : "Close") + std::string(uiName));
}

void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, engine::Callback act) {
    if (adType.empty()) {
        engine::Log::Info("host: an ad request without an ad type");
        return;
    }
    const std::string key = std::string(kRewardPrefix) + std::string(adType);
    engine::GetService<engine::HostRewardTable>().Add(key, std::move(act));
    Send(key);
}

void SendMsgAndroidUtil::DispatchRewardEvent(std::string_view key) {
    using Outcome         = engine::HostRewardTable::Outcome;
    const Outcome outcome = engine::GetService<engine::HostRewardTable>().Dispatch(key);
    if (outcome != Outcome::Ran) engine::Log::Info("host: a reward report nobody waits for was ignored");
}

} // namespace vorrowdun
