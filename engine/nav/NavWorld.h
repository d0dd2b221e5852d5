// The navigation of one engine (a service): the walkable grid built from the ground, the
// obstacles standing on it as cell counts, and the agents it moves at the frame's navigation
// step. The grid is built again, before the next path or placement, after the ground changed;
// an obstacle that comes, goes or moves re-plans at once the agents whose way it cuts.
#pragma once

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathFinder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vorrowdun::engine {

class NavAgent;
class NavObstacle;

// Where the grid learns the ground: the boxes whose tops are walked on.
class NavGroundSource {
public:
    virtual ~NavGroundSource() = default;
    // The ground's boxes as they stand now.
    virtual void Collect(std::vector<NavGroundBox>& out) = 0;
    // Whether the ground moved, came or went since the last Collect.
    [[nodiscard]] virtual bool Changed() = 0;
};

class NavWorld {
public:
    static constexpr float kCellSize = 1.0f;
    // How far an agent off the walkable area, or a destination on none, looks for walkable
    // ground.
    static constexpr float kSnapRadius = 3.0f;

    // Hooks itself to the current engine's navigation step.
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&)            = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The ground to build the grid from (a map: a PhysicsGround of its ground tags);
    // the grid is built from it before it is next needed. Until one is set the grid has no
    // cells, and every agent idles.
    void SetGround(std::unique_ptr<NavGroundSource> source);
    // The grid as it stands, brought up to date with the ground and the obstacles first.
    [[nodiscard]] const NavGrid& Grid();
    // How the agents' paths are searched (jump points unless told otherwise).
    void SetSearch(NavPathFinder::Method method) { finder_.SetMethod(method); }

private:
    friend class NavAgent;
    friend class NavObstacle;

    void Add(NavAgent& agent);
    void Remove(const NavAgent& agent);
    void Add(NavObstacle& obstacle);
    // Takes its footprint off; `replan` re-plans the agents it concerns (not when a scene goes
    // down, with its agents).
    void Remove(NavObstacle& obstacle, bool replan);
    // The obstacle's footprint changed (moved, resized): it covers its new cells at once.
    void Moved(NavObstacle& obstacle);

    // Rebuilds the grid when the ground changed, and follows obstacles that moved.
    void Refresh();
    void Rebuild();
    // Puts the obstacle's footprint on the grid (+1) or takes it off (-1); the cells that
    // changed.
    NavCellRect Apply(NavObstacle& obstacle, int delta);
    // Whether any walkable cell of `changed` lies in the region: cells opened there grew it.
    [[nodiscard]] bool Joins(const NavCellRect& changed, int region) const;
    // Whether walkability changed in `changed` blocks the agent's way ahead.
    [[nodiscard]] bool Cut(const NavAgent& agent, const NavCellRect& changed) const;
    // The height of the ground at a point (0 where there is none).
    [[nodiscard]] float Height(GroundPoint p) const;
    // After walkability changed inside `changed`: agents on cells now blocked move off them (or
    // idle), agents whose way is cut re-plan, and partial paths try again when cells opened
    // next to where they can go.
    void Replan(const NavCellRect& changed, bool opened);
    void Step();

    std::unique_ptr<NavGroundSource> ground_;
    bool                             groundStale_ = true;
    std::uint64_t                    version_     = 0; // bumped by every change of walkability
    NavGrid                          grid_;
    NavPathFinder                    finder_;
    std::vector<NavAgent*>           agents_;    // in the order they were switched on
    std::vector<NavObstacle*>        obstacles_; // the same
};

} // namespace vorrowdun::engine
