/*
 * Keeps a grid of walkable cells in step with the ground and the obstacles, and re-plans the
 * agents a change concerns. The navigation step brings the grid up to date before it walks the
 * agents. Changed ground rebuilds the grid and puts the obstacles on anew, while a moved obstacle
 * only swaps its old footprint for the new one. The rectangle of cells that changed then decides
 * which agents plan again.
 */
#include "engine/nav/NavWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"

#include <algorithm>

namespace vorrowdun::engine {

NavWorld::NavWorld() {
    Engine::Current().AddStepHandler(FrameStep::Navigation, [this] { Step(); });
}

// Agents and obstacles are held by plain pointers, so those still listed lose their pointer back
// to this world before it goes, and the footprints applied to its grid are forgotten.
NavWorld::~NavWorld() {
    for (NavAgent* a : agents_) a->world_ = nullptr;
    for (NavObstacle* o : obstacles_) {
        o->world_ = nullptr;
        o->applied_.reset();
    }
}

void NavWorld::SetGround(std::unique_ptr<NavGroundSource> source) {
    ground_      = std::move(source);
    groundStale_ = true;
}

const NavGrid& NavWorld::Grid() {
    Refresh();
    return grid_;
}

// Reads the grid as it stands, without a refresh.
float NavWorld::Height(GroundPoint p) const {
    const std::optional<NavCell> c = grid_.CellAt(p);
    return c && grid_.HasGround(*c) ? grid_.GroundHeight(*c) : 0.0f;
}

// A rebuild reads the obstacles' transforms afresh, so the check for moved ones is needed only
// when the ground stayed as it was.
void NavWorld::Refresh() {
    if (ground_ && ground_->Changed()) groundStale_ = true;
    if (groundStale_) {
        Rebuild();
        return;
    }
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        NavObstacle& o = *obstacles_[i];
        if (o.transform().Version() != o.placedVersion_) Moved(o);
    }
}

void NavWorld::Rebuild() {
    std::vector<NavGroundBox> boxes;
    if (ground_) ground_->Collect(boxes);
    grid_        = NavGrid::FromGround(boxes, kCellSize);
    groundStale_ = false;
    ++version_;
    for (NavObstacle* o : obstacles_) {
        // The new grid carries no counts yet, so the old footprint is forgotten, not taken off.
        o->applied_.reset();
        Apply(*o, +1);
    }
    // Agents come after all obstacles are on, so that they attach and plan on the finished grid.
    for (NavAgent* a : agents_) {
        a->Attach();
        if (a->attached_ && a->destination_) a->Plan();
    }
}

// Remembers the footprint it put on, so that taking it off uncovers the same cells even if the
// obstacle has moved since. Taking off what was never applied changes nothing and returns an empty
// rectangle.
NavCellRect NavWorld::Apply(NavObstacle& o, int delta) {
    NavCellRect changed;
    if (delta > 0) {
        o.placedVersion_ = o.transform().Version();
        o.applied_       = o.Footprint();
        changed          = grid_.Cover(*o.applied_, +1);
    } else if (o.applied_) {
        changed = grid_.Cover(*o.applied_, -1);
        o.applied_.reset();
    }
    if (!changed.Empty()) ++version_;
    return changed;
}

void NavWorld::Add(NavAgent& agent) {
    agents_.push_back(&agent);
}

void NavWorld::Remove(const NavAgent& agent) {
    std::erase(agents_, &agent);
}

// A new footprint can only block cells, so partial paths have nothing to gain and `opened` is
// false.
void NavWorld::Add(NavObstacle& obstacle) {
    obstacles_.push_back(&obstacle);
    // On a grid still to be built the footprint goes on with the rest.
    if (!groundStale_) Replan(Apply(obstacle, +1), false);
}

void NavWorld::Remove(NavObstacle& obstacle, bool replan) {
    std::erase(obstacles_, &obstacle);
    const NavCellRect opened = Apply(obstacle, -1);
    if (replan) Replan(opened, true);
}

void NavWorld::Moved(NavObstacle& obstacle) {
    // Stored even when nothing else is done, so that a transform change that leaves the footprint
    // alone is not examined again at the next refresh.
    obstacle.placedVersion_ = obstacle.transform().Version();
    if (!obstacle.applied_ || obstacle.Footprint() == *obstacle.applied_) return;
    // The old footprint must come off first, since applying overwrites the remembered one. For a
    // lone obstacle moving from columns 3..4 to 4..5, columns 3..4 open, 4..5 are blocked, and
    // agents are looked at once for 3..5, with column 4 already blocked again.
    const NavCellRect opened  = Apply(obstacle, -1);
    const NavCellRect blocked = Apply(obstacle, +1);
    Replan(opened.Union(blocked), !opened.Empty());
}

bool NavWorld::Cut(const NavAgent& agent, const NavCellRect& changed) const {
    if (agent.next_ >= agent.corners_.size()) return false;
    GroundPoint from = Flat(agent.transform().Position());
    // Straight legs stay inside the box of their ends' cells: a quick look before following them.
    NavCellRect span;
    const auto  take = [&](GroundPoint p) {
        if (const std::optional<NavCell> c = grid_.NearestCell(p))
            span = span.Union({c->x, c->z, c->x, c->z});
    };
    take(from);
    for (std::size_t k = agent.next_; k < agent.corners_.size(); ++k) take(Flat(agent.corners_[k]));
    if (!span.Overlaps(changed)) return false;
    // The boxes overlap, which does not yet mean the way is blocked, so the legs still ahead are
    // followed one by one.
    for (std::size_t k = agent.next_; k < agent.corners_.size(); ++k) {
        const GroundPoint to = Flat(agent.corners_[k]);
        if (!grid_.Clear(from, to)) return true;
        from = to;
    }
    return false;
}

void NavWorld::Replan(const NavCellRect& changed, bool opened) {
    if (changed.Empty()) return;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        if (!a.attached_) continue; // idle agents look again at their next step
        const std::optional<NavCell> cell = grid_.CellAt(Flat(a.transform().Position()));
        if (!cell || !grid_.Walkable(*cell)) {
            // An obstacle came down on it.
            a.Attach();
            if (a.attached_ && a.destination_) a.Plan();
            continue;
        }
        if (a.status_ == NavPathStatus::Invalid) continue;
        // A partial path is tried again only when the opened cells belong to the region the agent
        // stands in. A complete path that is still clear is kept, even if the opening would allow
        // a shorter one.
        if ((opened && a.status_ == NavPathStatus::Partial && Joins(changed, grid_.Region(*cell))) ||
            Cut(a, changed))
            a.Plan();
    }
}

bool NavWorld::Joins(const NavCellRect& changed, int region) const {
    for (int z = changed.z0; z <= changed.z1; ++z)
        for (int x = changed.x0; x <= changed.x1; ++x)
            if (grid_.Region({x, z}) == region) return true;
    return false;
}

void NavWorld::Step() {
    // Without agents the changes simply wait: the stored versions still differ at the next
    // refresh.
    if (agents_.empty()) return;
    Refresh();
    const float dt = Time::Delta();
    // The size is read anew on each turn, so an agent appended during a walk is walked in the same
    // step.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->Walk(dt);
}

} // namespace vorrowdun::engine
