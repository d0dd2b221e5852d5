// The host's calls into the game, by name on the object "Util": "GetAndroidMsg" reports that the
// ad of a host ad request was watched.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace vorrowdun {

class ReciveAndroidMsgUtil : public engine::Component {
public:
    void GetAndroidMsg(const std::string& rewardType);

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
