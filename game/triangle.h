#pragma once

namespace vantrel {

// The triangle's rows: row r (1 to 5) holds r holes, numbered on from the
// apex, left to right.
enum class Step { Left, Right, Up, Down };

int RowOf(int hole);
int PlaceInRow(int hole);
int HoleAt(int row, int place);

// The hole one step away from hole in the given direction on the board, or
// the hole itself at an edge. Up goes to the hole above to the right where
// there is one; down goes to the hole below to the left.
int NeighbourHole(int hole, Step step);

} // namespace vantrel
