// The cause of a death, shown at game over.
#pragma once

namespace vorrowdun {

enum class WhyDie : int { hp = 0, hunger = 1, water = 2, heat = 3, poo = 4 };

} // namespace vorrowdun
