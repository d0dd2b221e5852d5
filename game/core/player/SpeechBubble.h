// The player's speech bubble: the twelve remarks of the character, one at a time for 2 s of game
// time. A remark asked for while another shows is dropped; nothing is queued.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/player/SpeechInfo.h"

#include <vector>

namespace vorrowdun {

class SpeechBubble : public engine::Component {
public:
    static constexpr int kRemarkCount = 12;

    bool                               onSpeech = false; // a remark shows
    engine::Ref<engine::GameObject>    speechBubble;     // the bubble; hidden while no remark shows
    engine::Ref<engine::RectTransform> bubbleTr;         // the bubble's own rectangle (scene data)
    engine::Ref<engine::Text>          speechText;       // the text inside the bubble
    std::vector<SpeechInfo>            totalSpeechInfo;  // the remarks, filled when the scene starts
    engine::Ref<engine::RectTransform> imageTr;          // "SpeechBox": its width follows the remark
    engine::WaitSeconds                waitingTime{2.0f};

    // Shows remark `index` (0..11) unless one shows already.
    void OnSpeechBubble(int index);
    // Fills the remarks in `GameMngr.languageIndex`; once, when the scene starts.
    void SetSpeechText();

protected:
    void OnStart() override;

private:
    engine::Routine OffSpeechBubble();
};

} // namespace vorrowdun
