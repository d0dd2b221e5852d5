// The notice manager of a run: the table of the 27 numbered notices, built in the run's language
// when the game scene starts, and the five notice slots, used strictly in turn. The newest notice
// shows at the bottom; each older one still shown moves up one step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/feedback/MessageInfo.h"
#include "game/core/feedback/MessageTextScript.h"

#include <array>
#include <string>
#include <vector>

namespace vorrowdun {

class MessageMngr : public engine::Component {
public:
    static constexpr int kSlotCount   = 5;
    static constexpr int kNoticeCount = 27;

    static engine::Ref<MessageMngr> instance;

    engine::Ref<engine::GameObject>                        messageBox; // its children 0..4 are the slots
    std::array<engine::Ref<MessageTextScript>, kSlotCount> messageScript;
    int                                                    messageIndex = 0; // the slot the next notice takes
    int                                                    tempIndex    = 0; // cursor of the stacking pass
    static constexpr float                                 addHeight    = 52.0f;
    std::vector<MessageInfo>                               totalMessageInfo; // index = notice id
    std::array<std::string, 3>                             stateIcon; // sprites: check, warning, danger

    // Shows notice `index` of the table; an id outside it is logged and shows nothing.
    void ShowMessage(int index);
    // Shows a free text with frame width `len`, as an error.
    void ShowMessage(const std::string& message, float len);
    // Shows notice 0.
    void ShowDefaultMessage() { ShowMessage(0); }

    // Builds the notice table in `GameMngr.languageIndex`.
    void SetTotalMessageInfo();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Show(const std::string& text, float len, int kind);
};

} // namespace vorrowdun
