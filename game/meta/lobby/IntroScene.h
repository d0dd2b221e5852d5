// The story intro before the first new game.
// Stand-in until the lobby lands: it stores that the intro was seen and loads the chosen level's
// map with the in-game scene on top, as its start button does.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class IntroScene : public engine::Component {
public:
    void StartGame();

protected:
    void OnStart() override;
};

} // namespace vorrowdun
