// The plain yes-or-no recipe check with its payment, for the windows that make one thing at a
// time: the upgrade window pays the next level of a structure with its craft recipe, the anvil a
// repair with the tool's repair recipe. On the object tagged "Inventory".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vorrowdun {

class BlueprintDatabase;
class Inventory;

class ConfirmCraft : public engine::Component {
public:
    engine::Ref<Inventory>         inventory;         // beside it
    engine::Ref<BlueprintDatabase> blueprintDatabase; // tagged "BlueprintDatabase"
    bool                           operateCrafting = false;

    // Whether the craft recipe of item `id` can be made once now; true when no recipe makes it.
    [[nodiscard]] bool ConfirmCrafting(int id);
    // Takes that recipe's ingredients; the caller has checked.
    void DeletInventoryItem(int id);
    // The position in the repair recipes of the first one that repairs item `id`, or -1.
    [[nodiscard]] int RepairIndexCheck(int id) const;
    // Whether repair recipe number `id` (a position, as RepairIndexCheck gives it) can be paid now.
    [[nodiscard]] bool RepairConfirmCrafting(int id);
    // Takes the ingredients of every repair recipe of item `id` (an item id).
    void RepairDeletInventoryItem(int id);

protected:
    void OnCreate() override;

private:
    [[nodiscard]] bool Holds(const std::vector<int>& ingredients, const std::vector<int>& amount);
};

} // namespace vorrowdun
