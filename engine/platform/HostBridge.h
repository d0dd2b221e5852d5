// The host bridge: the application that hosts the game on a phone. Outgoing, the game calls one
// method of the host's object with one text, a host message ("OpenInGame", "RewardAddCoin").
// Incoming, the host calls an entry by name on a receiver object ("GetAndroidMsg" on "Util") with
// one text; it reaches the handlers the receiver's components registered under that entry name
// (Component::OnMessage), at the platform queue's point of a later frame.
#pragma once

#include "engine/platform/RequestLog.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// What a host expects: the class of its object and the method that takes the game's messages.
inline constexpr std::string_view kHostClass  = "com.android.boot.faker.AndroidHelper";
inline constexpr std::string_view kHostMethod = "invoke";
// The object the host sends its calls to, and the entry that reports a watched reward.
inline constexpr std::string_view kHostReceiver    = "Util";
inline constexpr std::string_view kHostRewardEntry = "GetAndroidMsg";

// A call from the host: `entry` on the object named `receiver`, with one text.
struct HostMessage {
    std::string receiver;
    std::string entry;
    std::string text;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Makes the host's object of kHostClass; false when the host has none, and the game then
    // sends nothing.
    [[nodiscard]] virtual bool Connect() = 0;
    // Calls kHostMethod on the host's object with one message.
    virtual void Send(std::string_view message) = 0;

protected:
    // Hands a call of the host to the game `delaySeconds` of unscaled time from now.
    static void Post(HostMessage message, double delaySeconds);
};

// Delivers one call of the host now (the platform queue runs it). The host is outside the game,
// so a call is checked first: receiver and entry must be plain names (letters, digits, '_') and
// the text UTF-8; the receiver an active object of that name. Anything else is logged and
// ignored. Returns how many handlers ran.
int DeliverHostMessage(const HostMessage& message);

// The desktop stand-in. It logs every message ("host: OpenInGame"); a "Reward…" message is a host
// ad request, which it answers after `delaySeconds` by its policy: Grant reports the same text
// back to kHostRewardEntry on kHostReceiver, as a host does once the ad was watched; Refuse logs
// that it refused and reports nothing (a host has no way to report a failure); Never ignores it.
class DesktopHost : public HostBridge {
public:
    enum class RewardPolicy : int { Grant = 0, Refuse = 1, Never = 2 };
    static constexpr double kDefaultDelay = 0.5;

    explicit DesktopHost(RewardPolicy policy = RewardPolicy::Grant, double delaySeconds = kDefaultDelay);

    [[nodiscard]] bool         Connect() override { return true; }
    void                       Send(std::string_view message) override;
    [[nodiscard]] RewardPolicy Policy() const { return policy_; }

    // "grant", "refuse", "never"; none for anything else.
    [[nodiscard]] static std::optional<RewardPolicy> ParsePolicy(std::string_view text);

private:
    RewardPolicy policy_;
    double       delay_;
};

// For tests: records every message sent, in order, and answers only when the test says so.
class RecordingHost : public HostBridge, public RequestLog {
public:
    // Whether Connect finds the host's object.
    bool reachable = true;

    [[nodiscard]] bool Connect() override { return reachable; }
    void               Send(std::string_view message) override { Record(std::string(message)); }

    // The host calls the game: delivered at the queue point of a later frame.
    void Answer(HostMessage message, double delaySeconds = 0.0) { Post(std::move(message), delaySeconds); }
    // The host reports a watched reward: `key` to kHostRewardEntry on kHostReceiver.
    void AnswerReward(std::string key, double delaySeconds = 0.0);
};

} // namespace vorrowdun::engine
