#pragma once

#include <utility>

namespace vantrel::test {

// A whole game down to one peg, after Start and the first peg taken from
// hole 1: each jump as (from, to).
inline constexpr std::pair<int, int> WinningGame[] = {
#include "tests/support/winning_game.txt"
};

} // namespace vantrel::test
