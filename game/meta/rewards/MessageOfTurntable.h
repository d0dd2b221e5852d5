// The spin wheel's prize panel: a prize paid as it opens (OK closes it), a double prize that
// offers its single amount or, after a host ad, its double, or a plain message.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

namespace vorrowdun {

class MessageOfTurntable : public engine::Component {
public:
    engine::Ref<engine::Button> commonBut;   // "BG/Button/CommonButton": the single amount
    engine::Ref<engine::Button> okbut;       // "BG/Button/OkButton"
    engine::Ref<engine::Button> closeBut;    // "BG/Button/CloseButton"
    engine::Ref<engine::Button> AdButton;    // "BG/Button/AdButton": the double after a host ad
    engine::Ref<engine::Text>   Messagetext; // "BG/Text"
    // Runs each time the panel closes (set by the wheel).
    std::function<void()> onClosed;

    // Finds its parts under the panel; OK closes it.
    void Initialize();
    // A plain message with only the OK button.
    void OpenMessage(const std::string& Message);
    // A prize: a plain one pays `action` at once; a double one pays `action` through its common
    // button or `action2` once the host reports its ad watched (closing the panel if it still
    // shows this prize).
    void OpenMessage(std::function<void()> action, std::function<void()> action2, bool isDouble,
                     const std::string& Message);
    void Hide();
    // Open (also while the wheel around it is closed).
    [[nodiscard]] bool Shown() const { return gameObject().ActiveSelf(); }

private:
    void            Open(const std::string& Message);
    engine::Routine DelayOpenUI(engine::Ref<engine::CanvasGroup> obj, float time, float speed);

    int shown_ = 0; // counts the messages opened: which one is on show
};

} // namespace vorrowdun
