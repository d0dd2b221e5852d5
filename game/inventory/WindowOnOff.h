// Opens and closes a window with its animation: "On" when the window is shown again, "Off" to
// close it, whose clip ends by hiding the window.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class WindowOnOff : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool                          firstSet = false; // its first frame has passed
    bool                          closing  = false; // the close animation plays

    // Shows the window. One still playing its close animation stays and opens again.
    void Open();
    // The close animation ("Off"); a window without one hides at once.
    void CloseAnimation();
    // The end of the close animation: the window hides.
    void HideWindow();
    // Shown and not on its way out: what the toggles take for an open window.
    [[nodiscard]] bool IsOpen() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vorrowdun
