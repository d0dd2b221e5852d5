/*
 * Sends the game's signals to the host as plain text and brings rewards back to waiting callbacks.
 * ClickWatchAdBtn stores its callback in the HostRewardTable service under the key it sends; the
 * host returns that key through ReciveAndroidMsgUtil to DispatchRewardEvent, which looks it up in
 * the table. Custom rewards bypass the table and use one stored callback. Everything outgoing
 * passes through Send, which drops the text when OnCreate got no host object.
 */
#include "game/meta/host/SendMsgAndroidUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HostRewardTable.h"
#include "engine/platform/Platform.h"
#include "game/meta/host/ReciveAndroidMsgUtil.h"

#include <string>

namespace vorrowdun {

namespace {

engine::HostRewardTable& Table() {
    return engine::GetService<engine::HostRewardTable>();
}

// A key the host sent may be anything: only a plain name of at most 64 characters goes into the
// log.
bool LoggableKey(std::string_view key) {
    return key.size() <= 64 && engine::IsPlainName(key);
}

} // namespace

engine::HostRewardRoute SendMsgAndroidUtil::RewardRoute() {
    // Built from the constants that ClickWatchAdBtn and the receiver's OnCreate also use, so the
    // route, the keys and the registered entry stay in step when one changes.
    return {std::string(kRewardPrefix), std::string(ReciveAndroidMsgUtil::kObjectName),
            std::string(ReciveAndroidMsgUtil::kRewardEntry)};
}

SendMsgAndroidUtil& SendMsgAndroidUtil::Instance() {
    if (!instance) {
        // An existing "Util" and the components already on it are reused, so this adds no second
        // sender or receiver there. Only an object made here is marked to be kept across loads.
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
    if (!javaObj_) engine::Log::Info("host: no host object; screen signals and ad requests are not sent");
}

void SendMsgAndroidUtil::OnFrame() {
    if (engine::Input::KeyDown(engine::KeyCode::Space)) DispatchCustomAdReward(100);
}

void SendMsgAndroidUtil::Send(std::string_view message) {
    if (javaObj_) engine::GetService<engine::Platform>().Host().Send(message);
}

void SendMsgAndroidUtil::ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
    // The parts are joined without a separator: "Shop" with isOpen false is sent as "CloseShop".
    Send(std::string(isOpen ? "Open" : "Close") + std::string(uiName));
}

void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, engine::Callback act) {
    if (adType.empty()) return;
    const std::string key = std::string(kRewardPrefix) + std::string(adType);
    // The callback is stored before the key is sent, so a host that answers during Send finds it
    // waiting. For "Bank" both steps use "RewardBank".
    AddAdListener(key, std::move(act));
    Send(key);
}

void SendMsgAndroidUtil::AddAdListener(std::string_view key, engine::Callback act) {
    Table().Add(std::string(key), std::move(act));
}

void SendMsgAndroidUtil::RemoveAdListener(std::string_view key) {
    Table().Remove(key);
}

bool SendMsgAndroidUtil::CheckRegister(std::string_view key) {
    return Table().IsWaiting(key);
}

void SendMsgAndroidUtil::DispatchRewardEvent(std::string_view key) {
    // A key that nothing waits for runs no callback and is only logged; one that LoggableKey
    // refuses is left out of the message.
    if (Table().Dispatch(key) == engine::HostRewardTable::Outcome::NotWaiting)
        engine::Log::Error("参数异常或未注册Action:" + (LoggableKey(key) ? std::string(key) : std::string()));
}

void SendMsgAndroidUtil::AddCustomAdReward(engine::CallbackOf<int> act) {
    if (act.Empty()) return;
    // There is a single slot, so a second registration replaces the first, while an empty callback
    // has already returned and leaves the stored one in place.
    custRewardAct_ = std::move(act);
    Send("Please use the CustomReward entry for custom rewards");
}

void SendMsgAndroidUtil::DispatchCustomAdReward(int num) {
    custRewardAct_.Invoke(num);
}

void SendMsgAndroidUtil::NotifyMessage(std::string_view msg) {
    Send("Msg" + std::string(msg));
}

void SendMsgAndroidUtil::NotifyGameWin() {
    Send("NotifyGameWin");
}

void SendMsgAndroidUtil::NotifyGameOver() {
    Send("NotifyGameOver");
}

void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) {
    Send(isOpen ? "OpenSetting" : "CloseSetting");
}

void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) {
    Send(isPause ? "PauseGame" : "ContinueGame");
}

void SendMsgAndroidUtil::ClickSelectBtn(std::string_view btnName) {
    Send("Click" + std::string(btnName));
}

void SendMsgAndroidUtil::LoadScene(std::string_view scenceName) {
    Send("Load" + std::string(scenceName));
}

} // namespace vorrowdun
