// A placed bank: its open sign ("Canvas_Bank") shows while the day's trades are open, and goes
// out and comes back with all banks together.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class Bank : public engine::Component {
public:
    engine::Ref<engine::GameObject> OpenBankObj; // the child "Canvas_Bank"

    void OpenBank(bool open);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

} // namespace vorrowdun
