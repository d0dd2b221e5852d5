/*
 * Plays a story of sixteen lines, 0 to 15, that the player can step through in both directions.
 * Step is the line shown; TouchScreen and BackButton look up their picture and radio changes in
 * one table per direction, because going back is not a plain reversal of going forward.
 * RadioConnect first brings in the radio and then the touch areas. The last line starts Finished,
 * which breaks the radio and offers the start button, and StartGame marks the intro as seen and
 * loads the level.
 */
#include "game/meta/lobby/IntroScene.h"

#include "engine/core/Engine.h"
#include "game/core/run/LoadingScene.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/Language.h"

namespace vorrowdun {

namespace {

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The string-table rows of each line; a line of two rows joins them with a line break.
// clang-format off
struct LineRows { int first, second; };
constexpr LineRows kLineRows[IntroScene::kLineCount] = {
    {72, 0},  {73, 74}, {75, 0},  {76, 0},  {77, 78}, {79, 80}, {81, 82}, {83, 84},
    {85, 86}, {87, 0},  {88, 0},  {89, 0},  {90, 0},  {91, 0},  {92, 0},  {93, 0},
};
// clang-format on
constexpr int kStartButtonRow = 94;

// What a step forward or back does to the illustrations and the radio's height, besides the
// line and the radio's shake.
enum class Radio { Keep, Ground, Middle };
constexpr int kNoGroup   = -1; // the illustrations stay as they are
// Differs from kNoGroup in that ShowGroup is still called and clears the pictures, though no group
// is then shown.
constexpr int kAllHidden = -2;
struct Turn {
    int   group    = kNoGroup; // or a group shown alone
    bool  addGroup = false;    // the group is shown beside those shown already
    Radio radio    = Radio::Keep;
};

// clang-format off
// Forward from step n (0..13) to n + 1.
constexpr Turn kForward[14] = {
    /* 0 */ {kNoGroup, false, Radio::Keep},
    /* 1 */ {kNoGroup, false, Radio::Keep},
    /* 2 */ {kNoGroup, false, Radio::Keep},
    /* 3 */ {0,  true,  Radio::Ground},
    /* 4 */ {1,  false, Radio::Keep},
    /* 5 */ {2,  false, Radio::Keep},
    /* 6 */ {3,  false, Radio::Keep},
    /* 7 */ {4,  false, Radio::Keep},
    /* 8 */ {kAllHidden, false, Radio::Keep},
    /* 9 */ {5,  true,  Radio::Keep},
    /* 10 */ {kNoGroup, false, Radio::Keep},
    /* 11 */ {6,  false, Radio::Keep},
    /* 12 */ {7,  false, Radio::Keep},
    /* 13 */ {kAllHidden, false, Radio::Middle},
};
// Back from step n (1..14) to n - 1.
constexpr Turn kBack[15] = {
    /* 0 */ {},
    /* 1 */ {kNoGroup, false, Radio::Keep},
    /* 2 */ {kNoGroup, false, Radio::Keep},
    /* 3 */ {kNoGroup, false, Radio::Keep},
    /* 4 */ {kAllHidden, false, Radio::Middle},
    /* 5 */ {0,  false, Radio::Ground},
    /* 6 */ {1,  false, Radio::Keep},
    /* 7 */ {2,  false, Radio::Keep},
    /* 8 */ {3,  false, Radio::Keep},
    /* 9 */ {4,  false, Radio::Keep},
    /* 10 */ {kAllHidden, false, Radio::Keep},
    /* 11 */ {kNoGroup, false, Radio::Keep},
    /* 12 */ {5,  false, Radio::Keep},
    /* 13 */ {6,  false, Radio::Keep},
    /* 14 */ {7,  false, Radio::Ground},
};
// clang-format on

std::optional<float> HeightOf(Radio radio, float middle) {
    // Height 0 is a real position, so "keep" is returned as no value instead of a number.
    if (radio == Radio::Ground) return 0.0f;
    if (radio == Radio::Middle) return middle;
    return std::nullopt;
}

const std::string kFinished = "Finished";

} // namespace

void IntroScene::OnCreate() {
    if (radioImg) radioAni = radioImg->GetComponent<engine::Animator>();
    if (radioBreakImg) radioBreakAni = radioBreakImg->GetComponent<engine::Animator>();
    for (const auto& part : {radioImg, radioBreakImg, radioShadowImg, radioTwinkle, textBox, arrowLeft,
                             arrowRight, touchArea_Left, touchArea, startButton})
        Shown(part, false);
    if (mentText) mentText->SetEnabled(false);
    Step = 0;
}

void IntroScene::OnStart() {
    // The height set in the scene serves as the middle one, so it has to be read before a step
    // moves the radio.
    if (radioGroupTr) radioMidPosY = radioGroupTr->AnchoredPosition().y;
    SetStringList();
    RunEvents::Report("intro shown");
    StartRoutine(RadioConnect());
}

void IntroScene::SetStringList() {
    const int             language = Prefs::Language.Get();
    const GlobalLanguage& table    = Language::Table();
    const auto            row = [&](int r) { return table.Text(GlobalLanguage::kUITextSheet, r, language); };
    for (int i = 0; i < kLineCount; ++i) {
        const LineRows& rows = kLineRows[i];
        stringList[static_cast<std::size_t>(i)] =
            rows.second ? row(rows.first) + "\n" + row(rows.second) : row(rows.first);
    }
    if (startButtonText) startButtonText->SetString(row(kStartButtonRow));
}

engine::Routine IntroScene::RadioConnect() {
    co_await engine::WaitSeconds(2.0f);
    PlayOne(radioConnect);
    co_await engine::WaitSeconds(1.8f);
    Shown(radioImg, true);
    Shown(radioShadowImg, true);
    Shake();
    co_await engine::WaitSeconds(1.3f);
    Shown(textBox, true);
    if (audioLoop) audioLoop->Play();
    co_await engine::WaitSeconds(0.5f);
    Shown(radioTwinkle, true);
    ShowLine(0);
    if (mentText) mentText->SetEnabled(true);
    Shown(touchArea_Left, true);
    Shown(touchArea, true);
    Shown(arrowRight, true);
}

void IntroScene::PlayOne(const std::optional<engine::SoundClip>& clip) {
    if (audioOne && clip) audioOne->PlayOneShot(*clip);
}

void IntroScene::ShowLine(int line) {
    // Has no range check: callers must pass 0 to 15, which the limits on Step ensure.
    if (mentText) mentText->SetString(stringList[static_cast<std::size_t>(line)]);
}

void IntroScene::AllImageOff() {
    for (const auto& group : imageGroupList)
        if (group && group->ActiveSelf()) group->SetActive(false);
}

void IntroScene::ShowGroup(int group, bool alone) {
    // The group number for "all hidden" is negative, so it clears the pictures here and then fails
    // the range test below.
    if (group == kAllHidden || alone) AllImageOff();
    if (group >= 0 && group < static_cast<int>(imageGroupList.size()))
        Shown(imageGroupList[static_cast<std::size_t>(group)], true);
}

void IntroScene::RadioHeight(float y) {
    if (!radioGroupTr) return;
    engine::Vector2 place = radioGroupTr->AnchoredPosition();
    place.y               = y;
    radioGroupTr->SetAnchoredPosition(place);
}

void IntroScene::Shake() {
    if (radioAni) radioAni->SetTrigger("Shake");
}

void IntroScene::TouchScreen() {
    if (Step > 14) return;
    PlayOne(buttonDown);
    // Handled apart from the table, which ends at step 13.
    if (Step == 14) {
        ShowLine(15);
        Shown(touchArea, false);
        Shown(arrowRight, false);
        // Started under a name so that BackButton can stop it.
        StartRoutine(kFinished, Finished());
        Step = 15;
        return;
    }
    const Turn& turn = kForward[Step];
    ShowLine(Step + 1);
    if (turn.group != kNoGroup) ShowGroup(turn.group, !turn.addGroup);
    if (const std::optional<float> y = HeightOf(turn.radio, radioMidPosY)) RadioHeight(*y);
    Shake();
    if (Step <= 1) Shown(arrowLeft, true);
    if (Step == 3) Shown(radioTwinkle, false);
    // Raised last, since the lines above all test the step being left.
    ++Step;
}

void IntroScene::BackButton() {
    if (Step > 0) PlayOne(buttonDown);
    if (Step == 0) return;
    if (Step == 15) {
        StopRoutine(kFinished);
        // Finished may already have replaced the text with "...", so the line is written again.
        ShowLine(14);
        AllImageOff();
        Shake();
        // Middle height and no pictures are what the forward step from 13 to 14 leaves behind.
        RadioHeight(radioMidPosY);
        Shown(startButton, false);
        Shown(touchArea, true);
        Shown(arrowRight, true);
        Shown(radioImg, true);
        Shown(radioBreakImg, false);
        // Finished stops the loop after 2.1 seconds, so going back has to start it again.
        if (audioLoop) audioLoop->Play();
        Step = 14;
        return;
    }
    const Turn& turn = kBack[Step];
    ShowLine(Step - 1);
    if (turn.group != kNoGroup) ShowGroup(turn.group, true);
    if (const std::optional<float> y = HeightOf(turn.radio, radioMidPosY)) RadioHeight(*y);
    Shake();
    if (Step == 1) Shown(arrowLeft, false);
    --Step;
}

engine::Routine IntroScene::Finished() {
    PlayOne(radioOff);
    // The radio breaks 2.1 seconds after the switch-off sound starts, and the start button follows
    // 3 seconds later; until then BackButton can still cancel.
    co_await engine::WaitSeconds(2.1f);
    if (audioLoop) audioLoop->Stop();
    Shown(radioImg, false);
    Shown(radioBreakImg, true);
    if (radioBreakAni) radioBreakAni->SetTrigger("Shake");
    if (mentText) mentText->SetString("...");
    co_await engine::WaitSeconds(3.0f);
    Shown(startButton, true);
}

void IntroScene::StartGame() {
    // Stored here and not when the intro opens, so a player who quits half-way sees it again.
    Prefs::IntroScene.Set(1);
    for (const auto& part : {radioImg, radioBreakImg, radioShadowImg, textBox, arrowLeft, arrowRight,
                             touchArea_Left, touchArea, startButton})
        Shown(part, false);
    LoadingScene::LoadLevelScenes();
}

} // namespace vorrowdun
