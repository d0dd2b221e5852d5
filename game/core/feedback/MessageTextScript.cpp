#include "game/core/feedback/MessageTextScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

void MessageTextScript::OnCreate() {
    if (engine::Transform* frame = transform().Find("FrameImage"))
        imageTr = engine::RectTransform::Of(frame->gameObject());
    if (engine::Transform* stateIcon = transform().Find("FrameImage/StateIcon"))
        icon = stateIcon->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* text = transform().Find("FrameImage/Text"))
        message = text->gameObject().GetComponent<engine::Text>();
}

void MessageTextScript::ShowMessage(const std::string& ment, float len) {
    transform().SetLocalPosition(defaultPos);
    moving = false;
    if (message) message->SetString(ment);
    // The width is added to what the frame's anchors span; the height follows the anchors.
    if (imageTr) imageTr->SetSizeDelta({len, 0.0f});
    limitHeight = transform().LocalPosition().y;
    StartRoutine("TimeCounting", TimeCounting());
}

void MessageTextScript::MoveMessage(float heigh) {
    limitHeight = heigh;
    if (!moving) StartRoutine("MovingText", MovingText());
}

engine::Routine MessageTextScript::MovingText() {
    moving = true;
    // Upward only, two units a frame whatever the frame time, also while the game is paused.
    for (;;) {
        engine::Vector3 p = transform().LocalPosition();
        if (p.y >= limitHeight) break;
        p.y += speed;
        transform().SetLocalPosition(p);
        co_await engine::NextFrame();
    }
    moving = false;
}

engine::Routine MessageTextScript::TimeCounting() {
    co_await engine::WaitSeconds(lifeTime);
    moving = false;
    gameObject().SetActive(false);
}

} // namespace vorrowdun
