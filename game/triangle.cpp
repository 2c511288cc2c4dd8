#include "game/triangle.h"

#include <algorithm>
#include <cassert>

namespace vantrel {

int RowOf(int hole)
{
    assert(hole >= FirstHole && hole <= LastHole);
    int row = 1;
    while (row * (row + 1) / 2 < hole)
        ++row;
    return row;
}

int PlaceInRow(int hole) { return hole - (RowOf(hole) - 1) * RowOf(hole) / 2; }

int HoleAt(int row, int place)
{
    assert(row >= 1 && row <= RowCount && place >= 1 && place <= row);
    return (row - 1) * row / 2 + place;
}

int NeighbourHole(int hole, Step step)
{
    const int row = RowOf(hole), place = PlaceInRow(hole);
    switch (step) {
    case Step::Left:
        return place > 1 ? HoleAt(row, place - 1) : hole;
    case Step::Right:
        return place < row ? HoleAt(row, place + 1) : hole;
    case Step::Up:
        return row > 1 ? HoleAt(row - 1, std::min(place, row - 1)) : hole;
    case Step::Down:
        return row < RowCount ? HoleAt(row + 1, place) : hole;
    }
    return hole;
}

} // namespace vantrel
