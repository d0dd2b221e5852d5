// A growing sapling the player planted (tagged "TorchPlant"), from the structures manager's
// sapling pool: it grows in two steps of the natural manager's tree time and then stands as a
// planted tree of its kind; the farming action makes it the tree at once. Shown again, it starts
// its current step from the beginning.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class PlantScript : public engine::Component {
public:
    int outputTreeID = -1; // the natural id of its tree, also the sapling's item id
    int step         = 0;  // growth step, 0 or 1; the save keeps it

    // Starts growing into tree `id` from growth step `stepNumber` (scale 2 from step 1 on).
    void CallChangeToTree(int id, int stepNumber);
    // Becomes its tree now: the tree stands in its place and the sapling goes back to its pool.
    void JustChangeToTree();

protected:
    void OnEnable() override;

private:
    // The growth ("ChangeToTree").
    engine::Routine ChangeToTree();
    void            BecomeTree();
};

} // namespace vorrowdun
