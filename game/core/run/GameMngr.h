// The run manager: decides the run, holds its day, coins and language.
// Stand-in until the run subsystem lands: only what the data tables read.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class GameMngr : public engine::Component {
public:
    static engine::Ref<GameMngr> instance;

    int languageIndex = 0;

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
