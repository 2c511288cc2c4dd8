#pragma once

namespace vantrel {

// The board: a triangle of five rows, row r holding r holes, numbered on
// from the apex, left to right: 1; 2 and 3; 4 to 6; 7 to 10; 11 to 15.
inline constexpr int RowCount = 5;
inline constexpr int HoleCount = RowCount * (RowCount + 1) / 2;
inline constexpr int FirstHole = 1;
inline constexpr int LastHole = HoleCount;

enum class Step { Left, Right, Up, Down };

int RowOf(int hole);
int PlaceInRow(int hole);
int HoleAt(int row, int place);

// The hole one step away from hole in the given direction on the board, or
// the hole itself at an edge. Up goes to the hole above to the right where
// there is one; down goes to the hole below to the left.
int NeighbourHole(int hole, Step step);

} // namespace vantrel
