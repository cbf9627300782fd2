// The undo history of plain values: order, redo dropped by a new change, the bound.
#include <gtest/gtest.h>

#include "UndoHistory.h"

namespace {
TEST(UndoHistory, UndoesAndRedoesInOrderAndANewChangeDropsTheRedo)
{
    TUndoHistory<int> history;
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    for (int i = 0; i < 3; ++i)
        history.Record(i, i + 1);
    EXPECT_EQ(history.Undo(), 2);
    EXPECT_EQ(history.Undo(), 1);
    EXPECT_EQ(history.Redo(), 2);
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.RedoCount(), 1u);
    history.Record(2, 7);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.Undo(), 2);
    EXPECT_EQ(history.Undo(), 1);
    EXPECT_EQ(history.Undo(), 0);
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.Redo(), 1);
    history.Clear();
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
}

TEST(UndoHistory, KeepsTheNewestStepsUpToItsLimit)
{
    struct TCase {
        std::size_t Limit;
        int Steps;
        std::size_t Kept;
    };
    for (const TCase c : {TCase{1, 3, 1}, TCase{3, 2, 2}, TCase{3, 10, 3}, TCase{0, 2, 1}}) {
        TUndoHistory<int> history(c.Limit);
        for (int i = 0; i < c.Steps; ++i)
            history.Record(i, i + 1);
        EXPECT_EQ(history.UndoCount(), c.Kept) << c.Limit;
        int oldest = c.Steps;
        while (const auto before = history.Undo())
            oldest = *before;
        EXPECT_EQ(oldest, c.Steps - static_cast<int>(c.Kept)) << c.Limit;
    }
}
}
