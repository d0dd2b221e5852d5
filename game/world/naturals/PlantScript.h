// A growing sapling the player planted (tagged "TorchPlant"): it becomes its tree in time.
// Stand-in until the world subsystem lands: which tree it becomes and its growth step; it grows
// only when dung makes it grow at once.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class PlantScript : public engine::Component {
public:
    int outputTreeID = 0; // the natural id of its tree, also the sapling's item id
    int step         = 0; // growth step, 0 or 1

    // Starts growing into tree `id` from growth step `fromStep`.
    void CallChangeToTree(int id, int fromStep);
    // Becomes its tree now: the tree stands in its place and the sapling is hidden.
    void JustChangeToTree();
};

} // namespace vorrowdun
