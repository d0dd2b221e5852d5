// The host's calls into the game, by name on the object "Util": "GetAndroidMsg" reports that the
// ad of a host ad request was watched.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace vorrowdun {

class ReciveAndroidMsgUtil : public engine::Component {
public:
    // The object the host calls, and its entry that reports a watched ad.
    static constexpr std::string_view kObjectName  = "Util";
    static constexpr std::string_view kRewardEntry = "GetAndroidMsg";

    void GetAndroidMsg(const std::string& rewardType);

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
