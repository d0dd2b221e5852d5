// A switch in a scene that, when set, clears every stored setting, plain and encrypted, at the
// scene's first frame. The slot save files are left alone.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class DeleteAllData : public engine::Component {
public:
    bool isDeleteData = false;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
