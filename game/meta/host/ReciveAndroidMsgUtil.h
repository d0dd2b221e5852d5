// The host's calls into the game, by name on the object "Util": "GetAndroidMsg" reports that the
// ad of a host ad request was watched, "CustomReward" passes a reward amount.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun {

class ReciveAndroidMsgUtil : public engine::Component {
public:
    // The object the host calls, and its entries.
    static constexpr std::string_view kObjectName  = "Util";
    static constexpr std::string_view kRewardEntry = "GetAndroidMsg";
    static constexpr std::string_view kCustomEntry = "CustomReward";

    // The receiver, found in the loaded scenes when not known yet; none without "Util".
    [[nodiscard]] static ReciveAndroidMsgUtil* Instance();

    void GetAndroidMsg(const std::string& rewardType);
    // The amount is the whole number after the last "m" of the text (all of it without one).
    void CustomReward(const std::string& rewardType);

    // The amount CustomReward reads from a text, or none (with the reason logged).
    [[nodiscard]] static std::optional<int> CustomAmount(std::string_view text);

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<ReciveAndroidMsgUtil> instance;
};

} // namespace vorrowdun
