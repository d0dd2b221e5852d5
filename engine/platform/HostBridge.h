// The host bridge: the application that hosts the game on a phone. Outgoing, the game makes the
// host's object once (by its class and the method that takes the game's texts) and calls that
// method with one text, a host message. Incoming, the host calls an entry by name on a receiver
// object with one text; it reaches the handlers the receiver's components registered under that
// entry name (Component::OnMessage), at the platform queue's point of a later frame. The names
// belong to the game and the host; the engine knows none of them.
#pragma once

#include "engine/platform/RequestLog.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// A call from the host: `entry` on the object named `receiver`, with one text.
struct HostMessage {
    std::string receiver;
    std::string entry;
    std::string text;
};

// How a host answers a reward request: a message that begins with `requestPrefix` asks for an ad,
// and once it was watched the host calls `entry` on `receiver` with the same message.
struct HostRewardRoute {
    std::string requestPrefix;
    std::string receiver;
    std::string entry;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Makes the host's object of `hostClass`, whose `method` takes the messages; false when the
    // host has none, and the game then sends nothing.
    [[nodiscard]] virtual bool Connect(std::string_view hostClass, std::string_view method) = 0;
    // Calls the method on the host's object with one message.
    virtual void Send(std::string_view message) = 0;

protected:
    // Hands a call of the host to the game `delaySeconds` of unscaled time from now.
    static void Post(HostMessage message, double delaySeconds);
};

// Letters, digits and '_' only, and not empty: what a name the host sends must be before it
// reaches the log.
[[nodiscard]] bool IsPlainName(std::string_view name);

// Delivers one call of the host now (the platform queue runs it). The host is outside the game,
// so a call is checked first: receiver and entry must be plain names (letters, digits, '_') and
// the text UTF-8; the receiver an active object of that name. Anything else is logged and
// ignored. Returns how many handlers ran.
int DeliverHostMessage(const HostMessage& message);

// The desktop stand-in. It logs every message ("host: OpenInGame"); a reward request of its route
// it answers after `delaySeconds` by its policy: Grant reports the same text back along the route,
// as a host does once the ad was watched; Refuse logs that it refused and reports nothing (a host
// has no way to report a failure); Never ignores it. Without a route it answers nothing.
class DesktopHost : public HostBridge {
public:
    enum class RewardPolicy : int { Grant = 0, Refuse = 1, Never = 2 };
    static constexpr double kDefaultDelay = 0.5;

    explicit DesktopHost(std::optional<HostRewardRoute> route = std::nullopt,
                         RewardPolicy policy = RewardPolicy::Grant, double delaySeconds = kDefaultDelay);

    [[nodiscard]] bool         Connect(std::string_view, std::string_view) override { return true; }
    void                       Send(std::string_view message) override;
    [[nodiscard]] RewardPolicy Policy() const { return policy_; }

    // "grant", "refuse", "never"; none for anything else.
    [[nodiscard]] static std::optional<RewardPolicy> ParsePolicy(std::string_view text);

private:
    std::optional<HostRewardRoute> route_;
    RewardPolicy                   policy_;
    double                         delay_;
};

// For tests: records every message sent, in order, and answers only when the test says so.
class RecordingHost : public HostBridge, public RequestLog {
public:
    explicit RecordingHost(std::optional<HostRewardRoute> route = std::nullopt) : route_(std::move(route)) {}

    // Whether Connect finds the host's object.
    bool reachable = true;

    [[nodiscard]] bool Connect(std::string_view, std::string_view) override { return reachable; }
    void               Send(std::string_view message) override { Record(std::string(message)); }

    // The host calls the game: delivered at the queue point of a later frame.
    void Answer(HostMessage message, double delaySeconds = 0.0) { Post(std::move(message), delaySeconds); }
    // The host reports a watched reward: `key` along the route (std::logic_error without one).
    void AnswerReward(std::string key, double delaySeconds = 0.0);

private:
    std::optional<HostRewardRoute> route_;
};

} // namespace vorrowdun::engine
