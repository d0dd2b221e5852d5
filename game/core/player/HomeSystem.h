// The home: one placed tent the player made its home, marked by a flag in the world, with a home
// button on the screen that shows for a few seconds a compass arrow at the player's feet pointing
// at the flag. The hearthstone takes the player there. On the windows manager's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class HomeSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject> homeOBJ;    // the home tent; none without a home
    engine::Ref<engine::GameObject> homeFlag;   // scene data, else the child "Home_Flag"
    engine::Ref<engine::GameObject> homeButton; // scene data; shown while a home exists
    engine::Ref<engine::GameObject> guideArrow; // scene data, else the child "Guide_Arrow"
    bool                            showArrow      = false;
    float                           showArrowTime  = 10.0f; // seconds the compass shows
    float                           arrowTimeCount = 0.0f;

    // The set-home button of the tent's window: the tent the structure button is offered for.
    void FixHome();
    void FixHome(engine::GameObject& tempHome);
    // A loaded run's home, given back by the structures: as FixHome, without a notice.
    void ForceSetHome(engine::GameObject& tempHome);
    // The home tent went away.
    void CancelHome();
    // The home button: the compass, or notice 7 without a home.
    void TouchHomeButton();
    // The home's transform; none without a home.
    [[nodiscard]] engine::Transform* GetHomePosition() const;

    // The compass ("ShowCompass", started and stopped by that name).
    engine::Routine ShowCompass();

protected:
    void OnStart() override;

private:
    // The flag moved to the home and shown, the home button shown.
    void MarkHome(engine::GameObject& home);

    engine::Ref<engine::Transform> guideArrowTr;
    engine::Ref<engine::Transform> playerTr; // tagged "Player"
};

} // namespace vorrowdun
