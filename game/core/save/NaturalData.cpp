/*
 * Copies both arguments into the record without checking the id.
 */
#include "game/core/save/NaturalData.h"

namespace vorrowdun {

NaturalData::NaturalData(int id, engine::Vector3 position) : itemID(id), pos(position) {}

} // namespace vorrowdun
