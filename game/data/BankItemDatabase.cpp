#include "game/data/BankItemDatabase.h"

namespace vorrowdun {

void BankItemDatabase::OnStart() {
    // clang-format off
    blueprints = {
    //   sellAmount buyAmount finalItemID amount
        {10,        30,       5,          5},    // Wood
        {10,        30,       6,          5},    // Stone
        {20,        60,       7,          5},    // Sand
        {20,        60,       8,          5},    // Coal
        {20,        60,       9,          2},    // Iron
        {20,        60,       10,         1},    // Silver
        {30,        90,       11,         1},    // Gold
        {40,        120,      12,         1},    // Diamond
        {50,        -1,       113,        1},    // RubberDuck
        {1000,      -1,       114,        1},    // LevelKey
    };
    // clang-format on
}

const BankItem* BankItemDatabase::Find(int id) const {
    for (const BankItem& row : blueprints)
        if (row.finalItemID == id) return &row;
    return nullptr;
}

} // namespace vorrowdun
