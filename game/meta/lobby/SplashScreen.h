// The splash, the first scene of every launch: it sets the start-up settings, tells the host the
// game has started, asks for the screen mode and loads the lobby.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class SplashScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> logoImage; // scene data

    // Hides the logo and loads the lobby.
    void LoadMainLobbyScene();
    // Shows the logo after 0.2 s.
    engine::Routine ShowLogo();

protected:
    void OnStart() override;
};

} // namespace vorrowdun
