/*
 * Shows one message at a time on the wheel's prize panel and decides its buttons and when the
 * prize is paid. Initialize has to run first, since it finds the parts the other methods use; a
 * part that is not found stays null and is skipped. Both OpenMessage forms go through Open, which
 * numbers the message and starts the fade-in. The buttons and the ad's report close the panel
 * through Hide, which tells the owner by onClosed.
 */
#include "game/meta/rewards/MessageOfTurntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/rewards/PanelFade.h"

namespace vorrowdun {

namespace {

template <class T> engine::Ref<T> PartAt(engine::Transform& panel, std::string_view path) {
    engine::Transform* t = panel.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

void Showing(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

// Earlier listeners go first: each double prize binds the same buttons again, and an older prize's
// action would otherwise run as well.
void Bind(const engine::Ref<engine::Button>& button, engine::Callback click) {
    if (!button) return;
    button->Clicked().Clear();
    button->Clicked().Add(std::move(click));
}

} // namespace

void MessageOfTurntable::Initialize() {
    engine::Transform& t = transform();
    commonBut            = PartAt<engine::Button>(t, "BG/Button/CommonButton");
    okbut                = PartAt<engine::Button>(t, "BG/Button/OkButton");
    closeBut             = PartAt<engine::Button>(t, "BG/Button/CloseButton");
    AdButton             = PartAt<engine::Button>(t, "BG/Button/AdButton");
    Messagetext          = PartAt<engine::Text>(t, "BG/Text");
    Bind(okbut, engine::Callback(engine::Ref<engine::Object>(this), "Ok", [this] { Hide(); }));
}

void MessageOfTurntable::Hide() {
    gameObject().SetActive(false);
    if (onClosed) onClosed();
}

void MessageOfTurntable::Open(const std::string& Message) {
    gameObject().SetActive(true);
    // Counted before the caller reads it, so the number an ad callback keeps is that of its own
    // message.
    ++shown_;
    if (Messagetext) Messagetext->SetString(Message);
    engine::CanvasGroup& panel = GroupOf(gameObject());
    panel.SetAlpha(0.0f);
    // From alpha 0 in steps of 0.1: about ten steps, 0.01 real seconds apart.
    StartRoutine(DelayOpenUI(panel, 0.0f, 0.1f));
}

void MessageOfTurntable::OpenMessage(const std::string& Message) {
    Open(Message);
    Showing(okbut, true);
    Showing(commonBut, false);
    Showing(closeBut, false);
    Showing(AdButton, false);
}

void MessageOfTurntable::OpenMessage(std::function<void()> action, std::function<void()> action2,
                                     bool isDouble, const std::string& Message) {
    Open(Message);
    const engine::Ref<engine::Object> self(this);
    if (isDouble) {
        Showing(okbut, false);
        Showing(closeBut, false);
        Showing(commonBut, true);
        Showing(AdButton, true);
        Bind(commonBut, engine::Callback(self, "Common", [this, action] {
                 Hide();
                 if (action) action();
             }));
        const int prize = shown_;
        Bind(AdButton, engine::Callback(self, "Ad", [this, self, action2, prize] {
                 // Held by the panel, which lives with the wheel across scene loads.
                 SendMsgAndroidUtil::Instance().ClickWatchAdBtn(
                     "GetDoubleOfWatchADWheel",
                     engine::Callback(self, "GetDoubleOfWatchADWheel" + std::to_string(prize),
                                      [this, action2, prize] {
                                          // An ad asked for by message 3 may be reported while
                                          // message 4 is open: the numbers differ, so the panel
                                          // stays, yet action2 still pays for message 3.
                                          if (prize == shown_ && Shown()) Hide();
                                          if (action2) action2();
                                      }));
             }));
        if (commonBut) {
            engine::CanvasGroup& common = GroupOf(commonBut->gameObject());
            common.SetAlpha(0.0f);
            // The single amount's button stays transparent for 2.5 s, then takes about a hundred
            // steps of 0.01, roughly one more second.
            StartRoutine(DelayOpenUI(common, 2.5f, 0.01f));
        }
    } else {
        // A plain prize is paid before any click, so OK has only to close the panel.
        if (action) action();
        Showing(okbut, true);
        Showing(commonBut, false);
        Showing(closeBut, false);
        Showing(AdButton, false);
    }
}

engine::Routine MessageOfTurntable::DelayOpenUI(engine::Ref<engine::CanvasGroup> obj, float time,
                                                float speed) {
    std::vector<engine::Ref<engine::CanvasGroup>> groups(1, std::move(obj));
    co_await RealTimeFadeIn(std::move(groups), time, speed);
}

} // namespace vorrowdun
