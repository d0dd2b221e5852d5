// The story intro before the first new game: a radio crackles into life and speaks sixteen lines
// of text, one touch at a time, while illustrations come and go; at the end the radio breaks and
// the start button stores that the intro was seen and loads the chosen level.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun {

class IntroScene : public engine::Component {
public:
    static constexpr int kLineCount = 16;

    std::array<std::string, kLineCount> stringList;                         // in the stored language
    engine::Ref<engine::Speaker>        audioLoop;                          // scene data: the radio's noise
    engine::Ref<engine::Speaker>        audioOne;                           // scene data: one-shots
    std::optional<engine::SoundClip>    radioConnect, radioOff, buttonDown; // scene data
    engine::Ref<engine::RectTransform>  radioGroupTr;                       // scene data
    float                               radioMidPosY = 0.0f;
    engine::Ref<engine::GameObject>     radioImg, radioBreakImg, radioShadowImg, radioTwinkle; // scene data
    engine::Ref<engine::GameObject>     textBox;                                               // scene data
    engine::Ref<engine::Text>           mentText;                                              // scene data
    engine::Ref<engine::Animator>       radioAni, radioBreakAni;
    std::vector<engine::Ref<engine::GameObject>> imageGroupList; // scene data: groups 0..7 are used
    engine::Ref<engine::GameObject> arrowLeft, arrowRight, touchArea_Left, touchArea, startButton;
    engine::Ref<engine::Text>       startButtonText; // scene data
    int                             Step = 0;        // the line shown, 0..15

    void TouchScreen();
    void BackButton();
    void StartGame();
    void AllImageOff();
    void SetStringList();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine RadioConnect();
    engine::Routine Finished();
    void            ShowLine(int line);
    // Group `group` (or -2: none), alone or beside those shown.
    void ShowGroup(int group, bool alone);
    void RadioHeight(float y);
    void Shake();
    void PlayOne(const std::optional<engine::SoundClip>& clip);
};

} // namespace vorrowdun
