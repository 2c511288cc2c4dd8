/*
 * Checks the numbering of the 15 holes in a triangle of five rows, and the arrow steps between
 * them. Row and place have to lead back to the same hole, and a step off the edge stays put.
 */
#include "game/triangle.h"

#include <gtest/gtest.h>

#include <set>

namespace vantrel {
namespace {

TEST(Triangle, RowsAndPlacesNumberTheHoles)
{
    // Index 0 is padding, so a hole number can be used as it is.
    const int rows[16] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
    for (int hole = 1; hole <= 15; ++hole) {
        EXPECT_EQ(RowOf(hole), rows[hole]) << hole;
        EXPECT_EQ(HoleAt(RowOf(hole), PlaceInRow(hole)), hole);
    }
}

TEST(Triangle, ArrowStepsGoToNeighbours)
{
    struct Case {
        int hole;
        Step step;
        int to;
    };
    // Up keeps the place in the row and is cut to the shorter row's end: 6 and 5 both lead to 3,
    // and 15 leads to 10.
    const Case cases[] = {
        {5, Step::Left, 4},   {5, Step::Right, 6}, {4, Step::Left, 4},    {6, Step::Right, 6}, {5, Step::Up, 3},
        {6, Step::Up, 3},     {4, Step::Up, 2},    {1, Step::Up, 1},      {5, Step::Down, 8},  {1, Step::Down, 2},
        {13, Step::Down, 13}, {15, Step::Up, 10},  {11, Step::Right, 12}, {11, Step::Up, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeighbourHole(c.hole, c.step), c.to) << c.hole << " step " << int(c.step);
}

TEST(Triangle, ArrowsReachEveryHoleFromTheApex)
{
    std::set<int> reached{1};
    std::vector<int> todo{1};
    // A hole is queued only when first reached, so the walk ends.
    while (!todo.empty()) {
        const int hole = todo.back();
        todo.pop_back();
        for (Step step : {Step::Left, Step::Right, Step::Up, Step::Down})
            if (reached.insert(NeighbourHole(hole, step)).second)
                todo.push_back(NeighbourHole(hole, step));
    }
    EXPECT_EQ(reached.size(), 15u);
}

} // namespace
} // namespace vantrel
