// The game's weighted choice over running totals: rows of (id, weight) turned into totals from
// the end (each row holds its own weight plus all later ones), and a draw a in 1..total that
// takes, scanning from the last row to the first, the first row whose total is at least a.
// Random boxes, natural-object picks and the level's tree and rock weights all use it.
#pragma once

#include <cstddef>

namespace vorrowdun::CumulativeChoice {

// Rewrites the weights of rows 0..n-1 in place: row i becomes the sum of rows i..n-1.
// `weight(i)` returns a reference to row i's weight.
template <class WeightRef> void ToRunningTotals(std::size_t n, WeightRef&& weight) {
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) weight(i) += weight(j);
}

// The row chosen by draw `a` among rows 0..n-1 whose running totals `total(i)` returns:
// the last row whose total is at least a; row 0 when none is.
template <class Total> [[nodiscard]] std::size_t Choose(std::size_t n, int a, Total&& total) {
    for (std::size_t i = n; i-- > 0;)
        if (total(i) >= a) return i;
    return 0;
}

} // namespace vorrowdun::CumulativeChoice
