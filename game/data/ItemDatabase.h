// The item catalogue: the 135 items of the game, built in code when the game scene starts, with
// one inactive model instance and one mesh per item. The list index is the item id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/Item.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {

class ItemDatabase : public engine::Component {
public:
    static constexpr int kItemCount = 135;

    // The catalogue's own items; recipes and station rows share them, slots hold copies.
    std::vector<std::shared_ptr<Item>>           items;
    std::vector<engine::Ref<engine::GameObject>> itemsObj;  // model instances, inactive, by id
    std::vector<std::string>                     itemsMesh; // the mesh of each instance, by id

    // Makes the model instances and their meshes, in id order.
    void SetItemMesh();
    // Replaces every display name, and every materials text, by the run's language.
    void ChangeLanguage();

    // The item of an id that may come from outside (a save file, a setting): checked, throws
    // std::out_of_range.
    [[nodiscard]] const std::shared_ptr<Item>& ItemAt(int id) const;

    // The id of the one item whose English display name is `desc`, or none (no item, or several,
    // have that name).
    [[nodiscard]] static std::optional<int> IdOfEnglishName(std::string_view desc);
    // The materials text of an item as written in English.
    [[nodiscard]] static std::string_view EnglishItemAct(int id);

protected:
    void OnStart() override;
};

} // namespace vorrowdun
