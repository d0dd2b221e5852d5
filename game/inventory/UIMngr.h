// The windows manager of a run: every in-game window, the black backdrop behind them and the
// station pages.
// Stand-in until the inventory subsystem lands: only the backdrop the pause window shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class UIMngr : public engine::Component {
public:
    static engine::Ref<UIMngr> instance;

    engine::Ref<engine::GameObject> blackScreen; // the dark backdrop behind open windows (scene data)

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
