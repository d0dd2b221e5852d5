/*
 * Turns the host's two named messages into calls on SendMsgAndroidUtil: a reward key is passed on
 * as it came, a custom reward only after CustomAmount has read a positive whole number from its
 * text. OnCreate registers both entries, so they answer messages only from then on.
 */
#include "game/meta/host/ReciveAndroidMsgUtil.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

#include <charconv>
#include <limits>
#include <string>
#include <variant>

namespace vorrowdun {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance() {
    if (!instance) instance = engine::FindComponent<ReciveAndroidMsgUtil>();
    return instance.Get();
}

void ReciveAndroidMsgUtil::OnCreate() {
    if (!instance) instance = this;
    const auto entry = [this](void (ReciveAndroidMsgUtil::*call)(const std::string&)) {
        return [this, call](const engine::MessageArg& arg) {
            // A message whose argument is not a string is dropped without a call or a log entry.
            if (const std::string* text = std::get_if<std::string>(&arg)) (this->*call)(*text);
        };
    };
    OnMessage(std::string(kRewardEntry), entry(&ReciveAndroidMsgUtil::GetAndroidMsg));
    OnMessage(std::string(kCustomEntry), entry(&ReciveAndroidMsgUtil::CustomReward));
}

void ReciveAndroidMsgUtil::GetAndroidMsg(const std::string& rewardType) {
    SendMsgAndroidUtil::Instance().DispatchRewardEvent(rewardType);
}

void ReciveAndroidMsgUtil::CustomReward(const std::string& rewardType) {
    if (const std::optional<int> amount = CustomAmount(rewardType))
        SendMsgAndroidUtil::Instance().DispatchCustomAdReward(*amount);
}

std::optional<int> ReciveAndroidMsgUtil::CustomAmount(std::string_view text) {
    // For example, "item 5m 20" leaves " 20" and gives 20, "20" has no "m" and is read whole, and
    // "20m" leaves nothing and is refused.
    const std::size_t m    = text.rfind('m');
    std::string_view  tail = m == std::string_view::npos ? text : text.substr(m + 1);
    if (tail.empty()) {
        engine::Log::Error("未添加数量!");
        return std::nullopt;
    }
    while (!tail.empty() && Blank(tail.front())) tail.remove_prefix(1);
    while (!tail.empty() && Blank(tail.back())) tail.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so one plus is removed here.
    if (!tail.empty() && tail.front() == '+') tail.remove_prefix(1);
    // The text comes from outside: a number that does not fit 32 bits is refused, not wrapped.
    long long  value = 0;
    const auto r     = std::from_chars(tail.data(), tail.data() + tail.size(), value);
    // The end pointer must reach the end of the text, so "20x" is refused instead of being read as
    // 20.
    if (tail.empty() || r.ec != std::errc() || r.ptr != tail.data() + tail.size() || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min()) {
        engine::Log::Warn("host: a custom reward amount that is not a whole number of 32 bits was ignored");
        return std::nullopt;
    }
    if (value < 1) {
        engine::Log::Error("数量异常:" + std::to_string(value));
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace vorrowdun
