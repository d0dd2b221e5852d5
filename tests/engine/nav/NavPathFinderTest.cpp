// Paths on the grid: where a destination leads, and on seeded random maps the search against a
// brute-force oracle (reachability, shortest length, nearest reachable point).
#include "engine/nav/NavPathFinder.h"

#include "tests/engine/nav/NavFixture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

using test::GridOf;

// Checks NavPathFinder in two ways: on small drawn maps where the end of each path is written
// down, and on random maps where Oracle floods the grid from the start and supplies the answer.
// Length and Walkable replay a path leg by leg from the query's start, which they take separately
// because the corner list begins with the first turn. A finder is reused from query to query, so
// results must not depend on what an earlier search left in it. WayLength belongs to the latest
// Find and is read before the next one.
float Length(GroundPoint from, const NavPath& path) {
    float total = 0.0f;
    for (GroundPoint c : path.corners) {
        total += Distance(from, c);
        // `from` is the function's own copy, so it can walk along as the previous corner; a path
        // without corners has length 0.
        from = c;
    }
    return total;
}

// Every leg of the path crosses walkable cells only.
bool Walkable(const NavGrid& grid, GroundPoint from, const NavPath& path) {
    // A path without corners passes here, so the tests assert that there are corners, or how many,
    // before they rely on this answer.
    for (GroundPoint c : path.corners) {
        if (!grid.Clear(from, c)) return false;
        from = c;
    }
    return true;
}

// Cell centres lie on whole numbers and a cell reaches 0.5 to each side, with the string index as
// the second coordinate. A path that stops at an obstacle ends 0.01 inside the walkable cell: the
// pen's right wall is column 6, its outer face is at 6.5, and the expected end is 6.51. From
// inside the pen the nearest point to (0, 0) is the inner corner of cell (3, 2), hence (2.51,
// 1.51).
TEST(NavPathFinderTest, DestinationsLeadToThePointTheGroundBesideItOrTheNearestReachablePoint) {
    const std::vector<std::string> map = {
        "..........~~~", "..#####...~~~", "..#...#...~~~", "..#.#.#..#...",
        "..#...#......", "..#####......", ".............",
    };
    const NavGrid grid = GridOf(map);
    const float   nan  = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char*   what;
        GroundPoint   from, to;
        NavPathStatus status;
        GroundPoint   end;
    } rows[] = {
        {"open ground", {0.0f, 0.0f}, {8.3f, 6.0f}, NavPathStatus::Complete, {8.3f, 6.0f}},
        {"round the wall", {8.0f, 3.0f}, {10.0f, 3.0f}, NavPathStatus::Complete, {10.0f, 3.0f}},
        {"an obstacle in the open: beside it",
         {12.0f, 6.0f},
         {9.0f, 3.0f},
         NavPathStatus::Complete,
         {9.0f, 2.49f}},
        {"a wall of the pen: the outer side",
         {12.0f, 6.0f},
         {6.0f, 3.0f},
         NavPathStatus::Complete,
         {6.51f, 3.0f}},
        {"inside the pen: partial, at the wall",
         {12.0f, 6.0f},
         {5.0f, 3.0f},
         NavPathStatus::Partial,
         {6.51f, 3.0f}},
        {"a post inside the pen: partial", {0.0f, 0.0f}, {4.0f, 3.0f}, NavPathStatus::Partial, {4.0f, 0.49f}},
        {"off the ground, near it", {12.0f, 6.0f}, {12.0f, 0.4f}, NavPathStatus::Complete, {12.0f, 2.51f}},
        {"off the ground, far from it", {0.0f, 6.0f}, {30.0f, 6.0f}, NavPathStatus::Partial, {12.49f, 6.0f}},
        {"out of the pen", {5.0f, 3.0f}, {0.0f, 0.0f}, NavPathStatus::Partial, {2.51f, 1.51f}},
    };
    NavPathFinder finder;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // With 3 as the last argument, ground beside a blocked destination can count as arrival:
        // (12, 0.4) ends 2.11 away and is Complete, while (30, 6) is 17.51 from its end and
        // Partial. Nearness does not help a walkable cell that is cut off: (5, 3) in the pen is
        // 1.51 from its end and still Partial.
        const NavPath path = finder.Find(grid, r.from, r.to, 3.0f);
        EXPECT_EQ(path.status, r.status);
        // Has to be an ASSERT, as back() on an empty vector is undefined.
        ASSERT_FALSE(path.corners.empty());
        EXPECT_NEAR(path.corners.back().x, r.end.x, 1.0e-4f);
        EXPECT_NEAR(path.corners.back().y, r.end.y, 1.0e-4f);
        EXPECT_TRUE(Walkable(grid, r.from, path));
    }
    // Three bad starts: an obstacle cell, a cell without ground, and a coordinate that lies in no
    // cell.
    for (GroundPoint from : {GroundPoint{2.0f, 1.0f}, GroundPoint{11.0f, 0.0f}, GroundPoint{nan, 0.0f}}) {
        EXPECT_EQ(finder.Find(grid, from, {0.0f, 0.0f}, 3.0f).status, NavPathStatus::Invalid)
            << "from a cell that is not walkable";
    }
    // A destination that is not a number is Invalid even from a good start, unlike one merely off
    // the map, which gives a Partial path.
    EXPECT_EQ(finder.Find(grid, {0.0f, 0.0f}, {nan, 1.0f}, 3.0f).status, NavPathStatus::Invalid);
}

// The wall fills x from -0.5 to 2.5 in row 2, so the way down leads through column 3. Going
// diagonally from (2, 1) to (3, 2) would clip the blocked cell (2, 2); the path therefore turns at
// the centres (3, 1) and (3, 3), and its third corner is the destination.
TEST(NavPathFinderTest, PathsAroundOneCornerTurnOnceAndNeverCutIt) {
    const NavGrid grid = GridOf({
        ".....",
        ".....",
        "###..",
        ".....",
    });
    NavPathFinder finder;
    const NavPath path = finder.Find(grid, {0.0f, 0.0f}, {0.0f, 3.0f}, 3.0f);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_EQ(path.corners.size(), 3u) << "round the wall's end and back";
    EXPECT_EQ(path.corners[0], (GroundPoint{3.0f, 1.0f}));
    EXPECT_EQ(path.corners[1], (GroundPoint{3.0f, 3.0f}));
    EXPECT_TRUE(Walkable(grid, {0.0f, 0.0f}, path));
}

// The brute-force view of a map: cells joined by eight-neighbour steps that cut no corner.
struct Oracle {
    // Held by reference: the grid must outlive the oracle and stay unchanged while it is used, or
    // the costs no longer describe it.
    const NavGrid&     grid;
    std::vector<float> cost; // from one start, infinite where it cannot go

    // Dijkstra's search from `start`, which must be a walkable cell of the grid; it is indexed
    // here without a check.
    Oracle(const NavGrid& g, NavCell start) : grid(g) {
        const int w = g.Width(), d = g.Depth();
        cost.assign(static_cast<std::size_t>(w * d), std::numeric_limits<float>::infinity());
        using Item = std::pair<float, int>;
        // std::greater turns the queue round so that the cheapest cell comes out first; equal
        // costs fall back on the cell index.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        cost[g.Index(start)] = 0.0f;
        open.push({0.0f, g.Index(start)});
        while (!open.empty()) {
            const auto [c, i] = open.top();
            open.pop();
            // Entries are not updated in place: a cell that gets cheaper is pushed again, and its
            // older, dearer entry is dropped here when it surfaces.
            if (c > cost[i]) continue;
            const NavCell at = g.CellOf(i);
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    const NavCell n{at.x + dx, at.z + dz};
                    // Neighbours of a border cell can have x = -1 or x = Width, so this relies on
                    // Walkable answering false outside the grid, before Index is applied.
                    if ((dx == 0 && dz == 0) || !g.Walkable(n)) continue;
                    // A diagonal step needs both cells it squeezes between to be open; one blocked
                    // side is enough to refuse it.
                    if (dx != 0 && dz != 0 &&
                        (!g.Walkable({at.x + dx, at.z}) || !g.Walkable({at.x, at.z + dz})))
                        continue;
                    const float step = dx != 0 && dz != 0 ? 1.41421356f : 1.0f;
                    // Strictly cheaper, so ways of equal cost are not queued again.
                    if (c + step < cost[g.Index(n)]) {
                        cost[g.Index(n)] = c + step;
                        open.push({c + step, g.Index(n)});
                    }
                }
        }
    }
    [[nodiscard]] bool Reaches(NavCell c) const { return std::isfinite(cost[grid.Index(c)]); }
    // The smallest distance from p to the centre of a reachable cell.
    [[nodiscard]] float NearestReachable(GroundPoint p) const {
        // Scans every cell and measures to centres, not to cell edges. The start always costs 0,
        // so the result is finite.
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < static_cast<int>(cost.size()); ++i)
            if (std::isfinite(cost[i])) best = std::min(best, Distance(grid.Center(grid.CellOf(i)), p));
        return best;
    }
};

class NavPathFinderMethods : public ::testing::TestWithParam<NavPathFinder::Method> {};

TEST_P(NavPathFinderMethods, RandomMapsAgreeWithTheOracle) {
    // The generator's sequence is fixed by the standard and reduced with a plain remainder,
    // because the library's distributions may differ between implementations.
    std::mt19937  draw(20240611u);
    const auto    below = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    // For 40 this gives -0.5 to 39.49 in hundredths (3999 / 100 - 0.5), which stays within cells 0
    // to 39; the unchecked CellAt results below depend on that.
    const auto    point = [&](int n) { return static_cast<float>(below(n * 100)) / 100.0f - 0.5f; };
    constexpr int kSide = 40;
    // One finder serves all eight maps, so anything it keeps from one grid would show up as a
    // wrong answer on the next.
    NavPathFinder finder(GetParam());
    int           complete = 0, partial = 0;
    for (int map = 0; map < 8; ++map) {
        std::vector<std::string> rows(kSide, std::string(kSide, '.'));
        for (std::string& row : rows)
            for (char& c : row) c = below(100) < 35 ? '#' : '.';
        NavGrid grid = GridOf(rows);
        // A third of the obstacles gone again, as doors open: cells that were closed open up.
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                if (rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] == '#' && below(3) == 0)
                    grid.Cover(test::CellFootprint(x, z), -1);
        for (int query = 0; query < 60; ++query) {
            GroundPoint from{point(kSide), point(kSide)};
            // Blocked starts are skipped, so a map yields fewer than 60 checked queries when such
            // starts are drawn.
            if (!grid.Walkable(*grid.CellAt(from))) continue;
            const GroundPoint to{point(kSide), point(kSide)};
            const Oracle      oracle(grid, *grid.CellAt(from));
            const NavCell     goal = *grid.CellAt(to);
            SCOPED_TRACE("map " + std::to_string(map) + " query " + std::to_string(query));

            // With 0 as the last argument, stopping beside a blocked goal is not arrival, so every
            // goal the oracle cannot reach must come back Partial.
            const NavPath path = finder.Find(grid, from, to, 0.0f);
            ASSERT_FALSE(path.corners.empty());
            EXPECT_TRUE(Walkable(grid, from, path));
            const GroundPoint end = path.corners.back();
            if (grid.Walkable(goal) && oracle.Reaches(goal)) {
                ++complete;
                EXPECT_EQ(path.status, NavPathStatus::Complete);
                EXPECT_EQ(end, to);
                // Compares the cell way, not the corners; the tolerance covers sums of float steps
                // added up in a different order.
                EXPECT_NEAR(finder.WayLength(), oracle.cost[grid.Index(goal)], 1.0e-3f) << "a shortest way";
                // The cells' shortest way, from centre to centre, bounds the pulled-tight path.
                const float bound = oracle.cost[grid.Index(goal)] +
                                    Distance(from, grid.Center(*grid.CellAt(from))) +
                                    Distance(to, grid.Center(goal));
                EXPECT_LE(Length(from, path), bound + 1.0e-3f);
                // No route is shorter than the straight line, which closes the range from below.
                EXPECT_GE(Length(from, path), Distance(from, to) - 1.0e-3f);
            } else {
                ++partial;
                EXPECT_EQ(path.status, NavPathStatus::Partial);
                const NavCell endCell = *grid.CellAt(end);
                EXPECT_TRUE(oracle.Reaches(endCell));
                EXPECT_NEAR(finder.WayLength(), oracle.cost[grid.Index(endCell)], 1.0e-3f)
                    << "a shortest way";
                // Several cells can be equally near, so the distances are compared and not the
                // cells. The end cell's centre is used because the oracle measures to centres too.
                EXPECT_NEAR(Distance(grid.Center(endCell), to), oracle.NearestReachable(to), 1.0e-4f);
            }
        }
    }
    // Without these floors a change to the map density could leave one branch nearly untested and
    // the test still green.
    EXPECT_GT(complete, 50);
    EXPECT_GT(partial, 50) << "blocked goals and closed pockets both come up";
}

INSTANTIATE_TEST_SUITE_P(BothSearches, NavPathFinderMethods,
                         ::testing::Values(NavPathFinder::Method::JumpPoints, NavPathFinder::Method::Cells),
                         [](const auto& info) {
                             // Becomes the suffix of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return info.param == NavPathFinder::Method::Cells ? "Cells" : "JumpPoints";
                         });

} // namespace
} // namespace vorrowdun::engine
