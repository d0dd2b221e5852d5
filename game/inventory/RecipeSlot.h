// A recipe slot of a station window: the icon of what it makes (child 0), how many can be made
// now (child 1) and the black cover over a recipe that cannot be made (child 2). A press selects
// it at its station. Each station has its own kind of slot, which finds the station by its tag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/data/Item.h"

#include <memory>
#include <string_view>

namespace vorrowdun {

class RecipePage;
class RecipeStation;

class RecipeSlot : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<RecipeStation> station; // found by its tag at creation
    engine::Ref<RecipePage>    page;    // the nearest page above the slot; none at the laboratory
    int                        slotNumber = 0;
    // The catalogue's own item made here, or an empty item for a slot without a recipe.
    std::shared_ptr<Item>      item            = std::make_shared<Item>();
    bool                       operateCrafting = false; // at least one can be made now
    int                        operateAmount   = 0;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text>  operAmountText;
    engine::Ref<engine::Image> blackImg;

    // Finds the three children; the station calls it when it builds its page, whether or not the
    // slot has had its first frame.
    void SetUp();
    // The slot makes catalogue item `made`: its icon under the black cover.
    void FirstSetSlotState(std::shared_ptr<Item> made);
    // A slot without a recipe: it shows nothing.
    void SetEmpty();
    // `amount` can be made now: the count shown, or the black cover for 0.
    void ResetSlotState(int amount);

protected:
    explicit RecipeSlot(std::string_view stationTag) : stationTag_(stationTag) {}
    void OnCreate() override;
    void OnStart() override;
    void OnPressed(const engine::PointerEvent& e) override;

private:
    std::string_view stationTag_;
};

} // namespace vorrowdun
