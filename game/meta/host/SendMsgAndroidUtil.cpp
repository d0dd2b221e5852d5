#include "game/meta/host/SendMsgAndroidUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HostRewardTable.h"
#include "engine/platform/Platform.h"

#include <string>

namespace vorrowdun {

engine::Ref<SendMsgAndroidUtil> SendMsgAndroidUtil::instance;

SendMsgAndroidUtil& SendMsgAndroidUtil::Instance() {
    if (!instance) {
        engine::GameObject* util = engine::Find(engine::kHostReceiver);
        if (!util) {
            util = &engine::CreateObject(std::string(engine::kHostReceiver));
            engine::KeepAcrossLoads(*util);
        }
        SendMsgAndroidUtil* bridge = util->GetComponent<SendMsgAndroidUtil>();
        instance                   = bridge ? bridge : &util->AddComponent<SendMsgAndroidUtil>();
    }
    return *instance;
}

void SendMsgAndroidUtil::OnCreate() {
    if (!instance) instance = this;
    connected = engine::GetService<engine::Platform>().Host().Connect();
}

void SendMsgAndroidUtil::ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
    if (!connected) return;
    engine::GetService<engine::Platform>().Host().Send((isOpen ? "Open" : "Close") + std::string(uiName));
}

void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, engine::Callback act) {
    if (adType.empty()) {
        engine::Log::Info("host: an ad request without an ad type");
        return;
    }
    if (!connected) return;
    const std::string key = "Reward" + std::string(adType);
    engine::GetService<engine::HostRewardTable>().Add(key, std::move(act));
    engine::GetService<engine::Platform>().Host().Send(key);
}

} // namespace vorrowdun
