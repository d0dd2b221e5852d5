// The ground as the physics world holds it: the live, solid colliders on objects with one of the
// ground tags (a map's ground blocks), read as world boxes. A change to a collider so tagged
// (moved, resized, come or gone) makes the walkable grid build again before it is next used.
#pragma once

#include "engine/nav/NavWorld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorrowdun::engine {

class PhysicsGround : public NavGroundSource {
public:
    explicit PhysicsGround(std::vector<std::string> tags);

    void               Collect(std::vector<NavGroundBox>& out) override;
    [[nodiscard]] bool Changed() override;

private:
    // The physics world's count of changes to the ground tags' colliders.
    [[nodiscard]] std::uint64_t Changes() const;

    std::vector<std::string> tags_;
    std::uint64_t            collected_ = 0; // Changes() when last collected
};

} // namespace vorrowdun::engine
