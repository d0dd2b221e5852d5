// The run manager: decides the run, holds its day, coins and language.
// Stand-in until the run subsystem lands: only what the data tables and the feedback services read.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class GameMngr : public engine::Component {
public:
    static engine::Ref<GameMngr> instance;

    int  languageIndex = 0;
    bool isPlay        = true;  // false after game over until a revival
    bool isNight       = false; // written by the day clock

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
