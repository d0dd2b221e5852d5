/*
 * Loads the remark texts and box widths into totalSpeechInfo at start, then shows one remark on
 * request and hides it with a timed routine. OnSpeechBubble raises onSpeech and OffSpeechBubble
 * lowers it after the wait, so that flag is what keeps two remarks from overlapping. Requests made
 * before OnStart has filled the list find it empty and end in the error log.
 */
#include "game/core/player/SpeechBubble.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/run/GameMngr.h"
#include "game/data/Language.h"

#include <string>

namespace vorrowdun {

void SpeechBubble::OnStart() {
    if (speechBubble)
        if (engine::Transform* box = speechBubble->transform().Find("SpeechBox"))
            imageTr = engine::RectTransform::Of(box->gameObject());
    SetSpeechText();
}

// Appends without clearing, so a second call would leave 24 entries. Remark i takes text row 20 +
// i: remark 0 reads row 20 and remark 11 row 31.
void SpeechBubble::SetSpeechText() {
    // The bubble's width for each remark, by remark index.
    static constexpr float kWidths[kRemarkCount] = {
        120.0f, // 0  waking up at the start of a new run
        175.0f, // 1  HP below 30 %
        150.0f, // 2  heat below 30 %
        150.0f, // 3  hunger below 30 %
        150.0f, // 4  water below 30 %
        120.0f, // 5  poo above 80 %
        200.0f, // 6  dawn
        190.0f, // 7  dawn
        210.0f, // 8  dawn
        210.0f, // 9  dawn
        190.0f, // 10 dusk
        210.0f, // 11 dusk
    };
    const GlobalLanguage& table    = Language::Table();
    const int             language = GameMngr::instance->languageIndex;
    for (int i = 0; i < kRemarkCount; ++i)
        totalSpeechInfo.emplace_back(i, table.Text(GlobalLanguage::kUITextSheet, 20 + i, language),
                                     kWidths[i]);
}

void SpeechBubble::OnSpeechBubble(int index) {
    if (onSpeech) return;
    if (index < 0 || index >= static_cast<int>(totalSpeechInfo.size())) {
        engine::Log::Error("speech bubble: no remark " + std::to_string(index));
        return;
    }
    const SpeechInfo& info = totalSpeechInfo[static_cast<std::size_t>(index)];
    if (speechText) speechText->SetString(info.message);
    // The height is read back and kept; just the width changes.
    if (imageTr) imageTr->SetSizeDelta({info.length, imageTr->SizeDelta().y});
    onSpeech = true;
    if (speechBubble) speechBubble->SetActive(true);
    StartRoutine("OffSpeechBubble", OffSpeechBubble());
}

engine::Routine SpeechBubble::OffSpeechBubble() {
    co_await waitingTime;
    if (speechBubble) speechBubble->SetActive(false);
    onSpeech = false;
}

} // namespace vorrowdun
