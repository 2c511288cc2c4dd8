#pragma once

#include <utility>

namespace vantrel::test {

// A whole game down to one peg, after Start and the first peg taken from
// hole 1: each jump as (from, to). The last four are rated Fair, Good,
// Excellent and Superior Play.
inline constexpr std::pair<int, int> WinningGame[] = {{4, 1}, {6, 4},  {1, 6},  {7, 2},  {10, 3},  {12, 5}, {13, 6},
                                                      {2, 9}, {3, 10}, {15, 6}, {6, 13}, {14, 12}, {11, 13}};

} // namespace vantrel::test
