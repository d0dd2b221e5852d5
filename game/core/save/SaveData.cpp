/*
 * Clears a record by assigning a default-built one, which empties its lists.
 */
#include "game/core/save/SaveData.h"

namespace vorrowdun {

void SaveData::Remove() {
    *this            = SaveData{};
    rubyRevivalCount = 1;
}

} // namespace vorrowdun
