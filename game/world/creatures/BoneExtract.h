// The bone-extract lure, on its pooled effect: shown at the player, it warns and then calls
// groups of monsters three times, 3 s, 22 s and 42 s after its use, and goes back to its pool
// with the last call. While the run is not in play it neither counts nor calls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class ExtractSystem;

class BoneExtract : public engine::Component {
public:
    static constexpr int kWarningNotice = 15;

    engine::Ref<ExtractSystem> extractSystem; // on the object tagged "NPCMngr"
    bool                       firstSet  = false;
    int                        timeCount = 0; // whole seconds toward the next call
    int                        runCount  = 0; // calls made by this lure
    engine::WaitSeconds        delayOneSec{1.0f};

    engine::Routine TimeCounting();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
};

} // namespace vorrowdun
