/*
 * Copies the given values into a record without checking them.
 */
#include "game/core/save/BuildData.h"

namespace vorrowdun {

BuildData::BuildData(int id, engine::Vector3 position, float hp_, int A, int B)
    : itemID(id), pos(position), hp(hp_), numA(A), numB(B) {}

} // namespace vorrowdun
