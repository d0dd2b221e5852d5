// The walkable grid: ground from boxes, obstacle footprints as cell counts, regions, straight
// lines and the nearest walkable cell.
#include "engine/nav/NavGrid.h"

#include "tests/engine/nav/NavFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::engine {
namespace {

using test::CellFootprint;
using test::GridOf;

// A sorted set lets the tests compare cells without depending on the order in which the grid lists
// them.
std::set<std::pair<int, int>> CellsOf(const std::vector<NavCell>& cells) {
    std::set<std::pair<int, int>> out;
    for (NavCell c : cells) out.insert({c.x, c.z});
    return out;
}

TEST(NavGridTest, GroundBoxesGiveTheCellsUnderThemAndTheHighestTop) {
    const float inf  = std::numeric_limits<float>::infinity();
    NavGrid     grid = NavGrid::FromGround(
            {
                {{-0.5f, -1.0f, -0.5f}, {2.5f, 0.0f, 0.5f}}, // cells x 0..2 at z 0
                {{1.5f, -1.0f, -0.5f}, {2.5f, 0.25f, 1.5f}}, // x 2, z 0..1, higher: wins at (2, 0)
                {{3.2f, -1.0f, 0.2f}, {3.8f, 0.0f, 0.8f}},   // spans no cell centre
                {{-inf, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},   // broken: left out
        },
            1.0f);
    // The small box lies between the cell centres at 3 and 4 and so adds no column. The infinite
    // one must be dropped before the grid is measured, or there would be no finite width.
    ASSERT_EQ(grid.Width(), 3);
    ASSERT_EQ(grid.Depth(), 2);
    EXPECT_EQ(grid.Origin(), (GroundPoint{0.0f, 0.0f}));
    const struct {
        int   x, z;
        bool  ground;
        float height;
    } rows[] = {
        {0, 0, true, 0.0f},  {1, 0, true, 0.0f},  {2, 0, true, 0.25f},
        {0, 1, false, 0.0f}, {1, 1, false, 0.0f}, {2, 1, true, 0.25f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.z));
        EXPECT_EQ(grid.HasGround({r.x, r.z}), r.ground);
        EXPECT_EQ(grid.Walkable({r.x, r.z}), r.ground);
        if (r.ground) {
            EXPECT_EQ(grid.GroundHeight({r.x, r.z}), r.height);
        }
    }
    // Asking about ground outside the grid is an error and throws; it is not answered with false.
    EXPECT_THROW((void)grid.HasGround({3, 0}), std::out_of_range);
    EXPECT_EQ(NavGrid::FromGround({}, 1.0f).Width(), 0);
}

TEST(NavGridTest, PointsFindTheirCellsAndNothingOutsideOrNotFinite) {
    const NavGrid grid = GridOf({"....", "...."});
    const float   nan  = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(grid.CellAt({0.49f, 0.0f}), (NavCell{0, 0}));
    // A cell owns its lower edge but not its upper one: 0.49 is in cell 0 and 0.5 already in cell
    // 1. So -0.5 is still inside the grid, while 3.5, the upper edge of the last column, is not.
    EXPECT_EQ(grid.CellAt({0.5f, 1.2f}), (NavCell{1, 1}));
    EXPECT_EQ(grid.CellAt({-0.5f, -0.5f}), (NavCell{0, 0}));
    EXPECT_FALSE(grid.CellAt({3.5f, 0.0f}));
    EXPECT_FALSE(grid.CellAt({nan, 0.0f}));
    // A fine float but far too large for an int. The range has to be checked before the
    // conversion, which is undefined for such a value.
    EXPECT_FALSE(grid.CellAt({1.0e30f, 0.0f}));
    // Each axis is held to the grid by itself: x = 100 becomes column 3 and z = -100 becomes row
    // 0.
    EXPECT_EQ(grid.NearestCell({100.0f, -100.0f}), (NavCell{3, 0}));
    EXPECT_FALSE(grid.NearestCell({nan, 0.0f}));
}

TEST(NavGridTest, FootprintsCoverTheCellsTheyReachIntoNotThoseTheyTouch) {
    const NavGrid grid = GridOf({".....", ".....", ".....", ".....", "....."});
    // As cosine and sine this turns the unit square onto its corner. Its corners then reach 0.707
    // along the axes, past the cell's edge at 0.5 and into the four side neighbours, but not into
    // the diagonal ones.
    const float   turn = 0.70710678f; // 45 degrees
    const struct {
        const char*                   what;
        NavFootprint                  footprint;
        std::set<std::pair<int, int>> cells;
    } rows[] = {
        {"a unit square on a cell", {{2.0f, 2.0f}, {0.5f, 0.5f}}, {{2, 2}}},
        {"a unit square on a corner", {{1.5f, 1.5f}, {0.5f, 0.5f}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {"two units wide", {{2.0f, 2.0f}, {1.0f, 0.5f}}, {{1, 2}, {2, 2}, {3, 2}}},
        {"turned 45 degrees",
         {{2.0f, 2.0f}, {0.5f, 0.5f}, {turn, turn}},
         {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}},
        {"a thin wall along z", {{2.0f, 2.0f}, {0.1f, 1.5f}}, {{2, 1}, {2, 2}, {2, 3}}},
        {"past the grid's edge", {{-1.0f, 0.0f}, {1.0f, 0.5f}}, {{0, 0}}},
        {"outside the grid", {{9.0f, 9.0f}, {0.5f, 0.5f}}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // An exact match works both ways: a cell that is only touched along its edge must not
        // appear, and a footprint partly outside the grid must still give the cells inside.
        EXPECT_EQ(CellsOf(grid.Covered(r.footprint)), r.cells);
    }
}

TEST(NavGridTest, OverlappingObstaclesEachCountUntilTheLastGoes) {
    NavGrid            grid    = GridOf({"...", "...", "..."});
    const NavFootprint wide    = {{1.0f, 1.0f}, {1.0f, 0.5f}}; // the middle row
    const NavFootprint single  = CellFootprint(1, 1);
    const auto         version = grid.Version();

    // Cover returns the rectangle of cells whose walkable state changed, here the middle row from
    // x 0 to 2. Adding a second obstacle to a blocked cell raises its count only, so that
    // rectangle is empty.
    NavCellRect changed = grid.Cover(wide, +1);
    EXPECT_EQ(changed.x0, 0);
    EXPECT_EQ(changed.x1, 2);
    EXPECT_GT(grid.Version(), version);
    EXPECT_TRUE(grid.Cover(single, +1).Empty()) << "already blocked: nothing changes";
    EXPECT_EQ(grid.Blockers({1, 1}), 2);

    // The middle cell goes from two blockers to one and stays shut, while its neighbours go from
    // one to none and open.
    grid.Cover(wide, -1);
    EXPECT_FALSE(grid.Walkable({1, 1})) << "the single one still stands";
    EXPECT_TRUE(grid.Walkable({0, 1}));
    grid.Cover(single, -1);
    EXPECT_TRUE(grid.Walkable({1, 1}));
    // One removal too many. If the count fell to -1, the next obstacle placed here would only
    // bring it back to 0 and leave the cell open.
    grid.Cover(single, -1);
    EXPECT_EQ(grid.Blockers({1, 1}), 0) << "taking off more than was put on stops at none";
    EXPECT_TRUE(grid.Walkable({1, 1}));
}

TEST(NavGridTest, RegionsJoinThroughSidesNotCornersAndFollowChanges) {
    NavGrid grid = GridOf({
        "..#..",
        "..#..",
        "###..",
        "...#.",
        "...#.",
    });
    EXPECT_EQ(grid.Region({0, 0}), grid.Region({1, 1}));
    EXPECT_NE(grid.Region({0, 0}), grid.Region({3, 0}));
    EXPECT_EQ(grid.Region({3, 0}), grid.Region({4, 4}));
    // Cells (2, 3) and (3, 2) touch only at a corner, with (2, 2) and (3, 3) blocked on either
    // side of it. An agent could not pass there, so the regions must stay apart.
    EXPECT_NE(grid.Region({0, 3}), grid.Region({4, 4})) << "a corner between two blocked sides joins nothing";
    EXPECT_EQ(grid.Region({2, 0}), -1);

    // Opens the wall cell between (1, 1) and (3, 1), which join through their sides.
    grid.Cover(CellFootprint(2, 1), -1);
    EXPECT_EQ(grid.Region({0, 0}), grid.Region({4, 0})) << "an opened wall joins the two";
}

// The regions a grid should have, worked out from nothing: a label per cell, -1 off the way.
std::vector<int> Components(const NavGrid& grid) {
    // A plain flood fill from each cell not yet labelled. It uses nothing of the grid's own region
    // keeping, only which cells are walkable, so a mistake there cannot slip into both answers.
    std::vector<int> label(static_cast<std::size_t>(grid.Width() * grid.Depth()), -1);
    int              next = 0;
    for (int start = 0; start < static_cast<int>(label.size()); ++start) {
        if (!grid.WalkableAt(start) || label[start] >= 0) continue;
        std::vector<int> todo{start};
        // Cells get their label when they are put on the list, not when they are taken off, so
        // each is listed only once.
        label[start] = next;
        while (!todo.empty()) {
            const NavCell c = grid.CellOf(todo.back());
            todo.pop_back();
            // At the border this asks about cells outside the grid. It relies on Walkable
            // answering false for them, which also keeps Index from being called with such a cell.
            for (const NavCell n :
                 {NavCell{c.x - 1, c.z}, NavCell{c.x + 1, c.z}, NavCell{c.x, c.z - 1}, NavCell{c.x, c.z + 1}})
                if (grid.Walkable(n) && label[grid.Index(n)] < 0) {
                    label[grid.Index(n)] = next;
                    todo.push_back(grid.Index(n));
                }
        }
        ++next;
    }
    return label;
}

// Whether the grid's regions are those components: the same cells together, and no more.
::testing::AssertionResult SameRegions(const NavGrid& grid) {
    const std::vector<int> truth = Components(grid);
    std::vector<int>       regionOf(truth.size(), -2), componentOf;
    std::map<int, int>     componentOfRegion;
    for (int i = 0; i < static_cast<int>(truth.size()); ++i) {
        // Region numbers need not equal the labels. Only the grouping is compared, and that takes
        // a check in each direction.
        const int region = grid.Region(grid.CellOf(i));
        if ((region < 0) != (truth[i] < 0))
            return ::testing::AssertionFailure() << "cell " << i << " walkable";
        if (region < 0) continue;
        // The first cell seen of a region ties it to a component. A later cell of the same region
        // in another component means the grid has joined two separate parts.
        const auto [it, fresh] = componentOfRegion.emplace(region, truth[i]);
        if (!fresh && it->second != truth[i])
            return ::testing::AssertionFailure() << "cell " << i << " shares a region with another part";
    }
    // The other direction: two regions within one component. If regions 4 and 7 both lie in
    // component 0, the map has two entries and the set one, so there is one region too many.
    std::set<int> components;
    for (const auto& [region, component] : componentOfRegion) components.insert(component);
    if (components.size() != componentOfRegion.size())
        return ::testing::AssertionFailure()
               << "one part has " << componentOfRegion.size() - components.size() << " regions too many";
    return ::testing::AssertionSuccess();
}

TEST(NavGridTest, RegionsKeptUpAroundEachChangeAgreeWithOnesWorkedOutAfresh) {
    // Seeded maps of posts and walls; walls come and go, cutting the ground in pieces and joining
    // it again, doors open and close in them, and the regions are read after every change.
    std::mt19937 draw(20250101u);
    // Draws a number from 0 to n - 1, so n must be above zero. The generator's sequence is fixed
    // by the standard, while the results of the library's distributions may differ between
    // implementations. A failing map and step therefore come up again everywhere.
    const auto   below = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    for (int map = 0; map < 6; ++map) {
        constexpr int            kSide = 48;
        std::vector<std::string> rows(kSide, std::string(kSide, '.'));
        for (std::string& row : rows)
            for (char& c : row) c = below(100) < 12 ? '#' : '.';
        NavGrid grid = GridOf(rows);
        ASSERT_TRUE(SameRegions(grid));
        // The obstacles added below and still in place. The posts drawn with the map are not in
        // it, so they stay to the end.
        std::vector<NavFootprint> standing;
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE("map " + std::to_string(map) + " step " + std::to_string(step));
            // The empty check comes first, as there would be nothing to pick from. About one step
            // in three removes an obstacle and the others add one, so the map slowly fills up and
            // is cut into more pieces.
            if (!standing.empty() && below(3) == 0) {
                const std::size_t k = static_cast<std::size_t>(below(static_cast<int>(standing.size())));
                // Takes off the very footprint that was put on, so the counts return to what they
                // were, even where other walls cross it.
                grid.Cover(standing[k], -1);
                standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                // A wall right across the map now and then, else a short one or a door.
                const float        length = below(6) == 0 ? static_cast<float>(kSide) : 1.0f + below(8);
                // The wall is centred on the drawn cell, so a long one usually reaches past an
                // edge, and only the part inside the grid counts.
                const GroundPoint  at{static_cast<float>(below(kSide)), static_cast<float>(below(kSide))};
                const NavFootprint f = below(2) == 0 ? NavFootprint{at, {length / 2.0f, 0.5f}}
                                                     : NavFootprint{at, {0.5f, length / 2.0f}};
                grid.Cover(f, +1);
                standing.push_back(f);
            }
            // Now and then two changes before anyone asks.
            if (below(4) == 0) continue;
            ASSERT_TRUE(SameRegions(grid));
        }
    }
}

TEST(NavGridTest, StraightLinesCrossOnlyWalkableCells) {
    const NavGrid grid = GridOf({
        ".....",
        ".#...",
        "..#..",
        ".....",
        "~~...",
    });
    const struct {
        const char* what;
        GroundPoint a, b;
        bool        clear;
    } rows[] = {
        {"along a free row", {0.0f, 0.0f}, {4.0f, 0.0f}, true},
        {"within one cell", {3.1f, 3.1f}, {3.4f, 2.8f}, true},
        {"through an obstacle", {0.0f, 1.0f}, {4.0f, 1.0f}, false},
        {"along a diagonal of obstacles", {0.0f, 0.0f}, {3.0f, 3.0f}, false},
        {"past one blocked corner", {1.0f, 0.0f}, {2.0f, 1.0f}, false},
        {"beside the obstacles", {2.0f, 0.0f}, {4.0f, 3.0f}, true},
        {"onto no ground", {2.0f, 3.0f}, {0.0f, 4.0f}, false},
        {"leaving the grid", {4.0f, 4.0f}, {6.0f, 4.0f}, false},
        {"from an obstacle", {1.0f, 1.0f}, {1.0f, 3.0f}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A line needs every cell it passes to be walkable, the first and last included. From (1,
        // 0) to (2, 1) it goes exactly through the corner at (1.5, 0.5), and the one blocked cell
        // there, (1, 1), is enough to stop it.
        EXPECT_EQ(grid.Clear(r.a, r.b), r.clear);
        // The answer must not depend on which end the walk over the cells starts from, above all
        // for lines that run exactly through corners.
        EXPECT_EQ(grid.Clear(r.b, r.a), r.clear) << "the other way";
    }
}

TEST(NavGridTest, NearestWalkableCellKeepsToItsRadiusAndRegion) {
    const NavGrid grid   = GridOf({
          ".......",
          ".###...",
          ".#.#...",
          ".###...",
          ".......",
    });
    // The region numbers are read from the grid, as their values are not fixed. If the ring of
    // walls did not part the two, the rows that ask for one region would prove nothing.
    const int     inside = grid.Region({2, 2}), outside = grid.Region({0, 0});
    ASSERT_NE(inside, outside);
    // No limit at all. The search then has to end at the edges of the grid and not at its radius.
    const float far = std::numeric_limits<float>::infinity();
    const struct {
        const char*            what;
        GroundPoint            p;
        float                  radius;
        // When empty, a cell of any region will do.
        std::optional<int>     region;
        std::optional<NavCell> cell;
    } rows[] = {
        {"a walkable cell is its own", {5.2f, 2.0f}, 0.5f, std::nullopt, NavCell{5, 2}},
        {"on a wall: the pocket is nearest", {2.0f, 1.2f}, 3.0f, std::nullopt, NavCell{2, 2}},
        {"on a wall, outside only", {2.0f, 1.2f}, 3.0f, outside, NavCell{2, 0}},
        {"in the pocket, outside only", {2.0f, 2.0f}, 1.5f, outside, std::nullopt},
        {"in the pocket, outside, no limit", {2.0f, 2.0f}, far, outside, NavCell{2, 0}},
        {"beyond the grid", {12.0f, 2.0f}, 6.0f, std::nullopt, NavCell{6, 2}},
        {"beyond the grid and the radius", {12.0f, 2.0f}, 5.0f, std::nullopt, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The pocket rows show that the region outweighs nearness: the free cell underfoot is
        // passed over for one beyond the wall. Four cells outside are then equally near, and (2,
        // 0) is the one expected.
        EXPECT_EQ(grid.NearestWalkable(r.p, r.radius, r.region), r.cell);
    }
}

} // namespace
} // namespace vorrowdun::engine
