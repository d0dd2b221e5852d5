// The lobby's character carousel: one character at a time as its lobby model, with left and
// right arrows. An unlocked character becomes the character of the next new run; a locked one
// shows its unlock level and price, and the new-game button is darkened and refuses. On the
// object tagged "GameManager" with the lobby manager and the character table.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace vorrowdun {

class ActorDatabase;
class LobbyManager;
class LobbySoundMngr;

class ChoiceActorMngr : public engine::Component {
public:
    engine::Ref<ActorDatabase>                   actorDatabase;
    engine::Ref<LobbyManager>                    lobbyManager;
    engine::Ref<LobbySoundMngr>                  soundMngr;
    engine::Ref<engine::GameObject>              actorParent;    // scene data: child 0 is character 0's model
    std::vector<engine::Ref<engine::GameObject>> actorsObj;      // one lobby model per character
    int                                          actorIndex = 0; // the character shown
    engine::Ref<engine::GameObject>              lockedObj;      // scene data: the lock panel
    engine::Ref<engine::Text>                    levelText;      // scene data: the unlock level
    engine::Ref<engine::Text>                    rubyAmountText; // scene data: the unlock price
    engine::Ref<engine::Image>                   newGameBtn;     // scene data
    engine::Ref<engine::Text>                    newGameText;    // scene data
    engine::Color                                oriColor;
    engine::Color                                darkColor = engine::Color(0.35f, 0.35f, 0.35f); // scene data

    // Shows character `index` with its lock state; an unlocked one is stored as the choice.
    void SelectActor(int index);
    void SelectActor() { SelectActor(actorIndex); }
    void LeftArrowClick();
    void RightArrowClick();
    // The lock panel's unlock button: the player level is tested here, the Ruby when buying.
    void ConfirmBuyActor();
    // The buy window's confirm: 40 Ruby for the character shown.
    void BuyActor();
    // Builds the models of characters 1 and on beside model 0.
    void FirstSetting();

    [[nodiscard]] static bool Unlocked(int actor);

protected:
    void OnCreate() override;

private:
    [[nodiscard]] int Count() const;
    void              ShowModel(int index, bool shown);
};

} // namespace vorrowdun
