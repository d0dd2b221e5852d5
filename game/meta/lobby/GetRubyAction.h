// The shop's reward popup: after the ad, the Ruby icon appears, then the amount with its sparkle.
// On the popup window of the lobby.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class LobbyManager;
class LobbySoundMngr;

class GetRubyAction : public engine::Component {
public:
    engine::Ref<LobbyManager>       lobbyManager; // on the object named "LobbyManager"
    engine::Ref<LobbySoundMngr>     soundMngr;    // on the object named "LobbySoundManager"
    engine::Ref<engine::GameObject> effectObj, starEffectObj, rubyIconObj, rubyAmountObj; // scene data
    engine::Ref<engine::Text>       rubyAmountText;                                       // scene data
    int                             tempRubyAmount = 0;                                   // the amount shown

    // "+" and the amount, then the popup's animation.
    void ShowRubyWindow(int amount);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void            HideParts();
    engine::Routine Reveal();
};

} // namespace vorrowdun
