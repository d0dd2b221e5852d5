// Small maps for the navigation tests, drawn as text: row r is z = r and column c is x = c, one
// unit cell each, centred on whole units. '.' ground, '#' ground under an obstacle, '~' no ground.
#pragma once

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::engine::test {

inline NavFootprint CellFootprint(int x, int z) {
    return {{static_cast<float>(x), static_cast<float>(z)}, {0.5f, 0.5f}};
}

// One ground box a unit square per cell that is not '~', its top at y = 0.
inline std::vector<NavGroundBox> GroundOf(const std::vector<std::string>& rows) {
    std::vector<NavGroundBox> boxes;
    for (std::size_t z = 0; z < rows.size(); ++z)
        for (std::size_t x = 0; x < rows[z].size(); ++x)
            if (rows[z][x] != '~') {
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                boxes.push_back({{fx - 0.5f, -1.0f, fz - 0.5f}, {fx + 0.5f, 0.0f, fz + 0.5f}});
            }
    return boxes;
}

inline NavGrid GridOf(const std::vector<std::string>& rows) {
    NavGrid grid = NavGrid::FromGround(GroundOf(rows), 1.0f);
    for (std::size_t z = 0; z < rows.size(); ++z)
        for (std::size_t x = 0; x < rows[z].size(); ++x)
            if (rows[z][x] == '#') grid.Cover(CellFootprint(static_cast<int>(x), static_cast<int>(z)), +1);
    return grid;
}

// Ground the tests lay out and move by hand.
class ListedGround : public NavGroundSource {
public:
    explicit ListedGround(std::vector<NavGroundBox> boxes) : boxes_(std::move(boxes)) {}
    void Collect(std::vector<NavGroundBox>& out) override {
        ++collects;
        changed_ = false;
        out      = boxes_;
    }
    bool Changed() override { return changed_; }
    void Replace(std::vector<NavGroundBox> boxes) {
        boxes_   = std::move(boxes);
        changed_ = true;
    }
    int collects = 0;

private:
    std::vector<NavGroundBox> boxes_;
    bool                      changed_ = false;
};

} // namespace vorrowdun::engine::test
