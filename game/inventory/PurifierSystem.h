// The water purifier's window: the purifier beside the player, its dirty and clean water, and
// the bottles and buckets filled from it. On the object tagged "BuildManager".
// Stand-in until the purifier lands: the window is bound to the purifier it was opened at and
// shows nothing; it makes nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class PurifierSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject> curPurifierObj; // the purifier the window shows, or none

    void RenewalCurPurifier(engine::GameObject* purifierObj) { curPurifierObj = purifierObj; }
    void EmptyCurPurifier() { curPurifierObj.Reset(); }
    void ResetShowPage() {}
    void MakingItem() {}
};

} // namespace vorrowdun
