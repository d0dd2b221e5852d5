/*
 * Carries messages between the game and its host application. Calls from the host go through Post
 * to the platform queue, and DeliverHostMessage checks them there before a component's handler
 * sees them. DesktopHost plays the host's part by posting an answer to reward requests, while
 * RecordingHost leaves the answers to the test; both use the same Post, so their calls pass the
 * same checks.
 */
#include "engine/platform/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/text/Utf8.h"

#include <stdexcept>

namespace vorrowdun::engine {

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // Spelled out as ASCII ranges, so the result does not depend on the C locale and bytes
        // above 127 are refused.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

void HostBridge::Post(HostMessage message, double delaySeconds) {
    // Built before the call below, which moves `message` into the lambda. Argument evaluation
    // order is unspecified, so reading the entry inside that call could find it already moved
    // from.
    std::string what = "host call " + message.entry;
    PostToPlatformQueue(delaySeconds, std::move(what),
                        [message = std::move(message)] { DeliverHostMessage(message); });
}

int DeliverHostMessage(const HostMessage& message) {
    // The names and the text come from outside: only checked names reach the log, never the text.
    if (!IsPlainName(message.receiver) || !IsPlainName(message.entry)) {
        Log::Warn("host: a call with a malformed receiver or entry name was ignored");
        return 0;
    }
    const std::string call = message.receiver + "." + message.entry;
    if (!IsValidUtf8(message.text)) {
        Log::Warn("host: " + call + " was ignored: its text is not UTF-8");
        return 0;
    }
    // The receiver is looked up by name at delivery, so an object that went away while the call
    // was queued gives a warning here and not a stale pointer.
    GameObject* receiver = Find(message.receiver);
    if (!receiver) {
        Log::Warn("host: " + call + " was ignored: there is no active object '" + message.receiver + "'");
        return 0;
    }
    const int ran = DeliverByName(*receiver, message.entry, MessageArg(message.text));
    if (ran == 0) Log::Warn("host: " + call + " was ignored: nothing there takes '" + message.entry + "'");
    return ran;
}

// ---------------------------------------------------------------- desktop

DesktopHost::DesktopHost(std::optional<HostRewardRoute> route, RewardPolicy policy, double delaySeconds)
    : route_(std::move(route)), policy_(policy), delay_(delaySeconds) {}

void DesktopHost::Send(std::string_view message) {
    const std::string text(message);
    Log::Info("host: " + text);
    // Only the start of the message is compared: with the prefix "ad:", "ad:coins" is a request,
    // and the whole text "ad:coins" goes back as the answer.
    if (!route_ || !message.starts_with(route_->requestPrefix)) return;
    switch (policy_) {
    case RewardPolicy::Grant:
        Post({route_->receiver, route_->entry, text}, delay_);
        break;
    case RewardPolicy::Refuse:
        PostToPlatformQueue(delay_, "desktop host refusal", [text] { Log::Info("host: refused " + text); });
        break;
    case RewardPolicy::Never:
        break;
    }
}

std::optional<DesktopHost::RewardPolicy> DesktopHost::ParsePolicy(std::string_view text) {
    if (text == "grant") return RewardPolicy::Grant;
    if (text == "refuse") return RewardPolicy::Refuse;
    if (text == "never") return RewardPolicy::Never;
    return std::nullopt;
}

// ---------------------------------------------------------------- recorder

void RecordingHost::AnswerReward(std::string key, double delaySeconds) {
    // Checked first because the next line dereferences the route.
    if (!route_) throw std::logic_error("recording host: a reward answer needs the host's route");
    Answer({route_->receiver, route_->entry, std::move(key)}, delaySeconds);
}

} // namespace vorrowdun::engine
