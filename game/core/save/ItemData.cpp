/*
 * Stores the four given values of one slot without checking them.
 */
#include "game/core/save/ItemData.h"

namespace vorrowdun {

ItemData::ItemData(int id, int count, float hp, float dur)
    : itemID(id), value(count), curHp(hp), curDur(dur) {}

} // namespace vorrowdun
