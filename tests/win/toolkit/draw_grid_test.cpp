// The grid from a stored layout: fixed cells in FixedColor, scrolling by lines, pages, the thumb
// and the wheel kept within the last page, and the scroll bars' range and page following it.
#include <gtest/gtest.h>

#include "control_testing.h"
#include "toolkit/draw_grid.h"
#include "toolkit/typinfo.h"

using namespace toolkit;
using namespace control_testing;

namespace {

constexpr char kGrid[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 200
  object Grid1: TStringGrid
    Left = 10
    Top = 10
    Width = 260
    Height = 150
    ColCount = 8
    RowCount = 40
    DefaultColWidth = 60
    DefaultRowHeight = 20
    FixedColor = clRed
  end
end
)";

SCROLLINFO scrollInfo(HWND window, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    return info;
}

TEST(ToolkitDrawGrid, FixedCellsShowFixedColorAndTheRestScrollsWithinTheLastPage)
{
    LayoutForm form(kGrid);
    auto* grid = form.find<TStringGrid>("Grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(GetOrdProp(grid, "FixedColor"), clRed);
    grid->SetCells(1, 1, L"照片");
    form.show();
    HWND window = grid->Handle();
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL);

    core::Bitmap shown = win_testing::captureClient(window);
    EXPECT_TRUE(win_testing::pixelIs(shown, 30, 10, RGB(255, 0, 0)));   // the fixed row
    EXPECT_TRUE(win_testing::pixelIs(shown, 10, 50, RGB(255, 0, 0)));   // the fixed column
    EXPECT_TRUE(win_testing::pixelIs(shown, 110, 70, RGB(255, 255, 255)));  // a plain cell

    const int page = static_cast<int>(scrollInfo(window, SB_VERT).nPage);
    ASSERT_GT(page, 1);
    EXPECT_EQ(scrollInfo(window, SB_VERT).nMax, 38);  // 39 scrollable rows
    const struct {
        WPARAM request;
        int topRow;
    } steps[] = {
        {SB_LINEDOWN, 2},
        {SB_PAGEDOWN, 2 + page},
        {SB_LINEUP, 1 + page},
        {SB_BOTTOM, 40 - page},
        {SB_LINEDOWN, 40 - page},  // the last page is the end
        {SB_TOP, 1},
        {SB_LINEUP, 1},
        {MAKEWPARAM(SB_THUMBTRACK, 0), 1},  // the thumb's own position is read, not the word
    };
    for (const auto& step : steps) {
        SendMessageW(window, WM_VSCROLL, step.request, 0);
        EXPECT_EQ(grid->TopRow(), step.topRow) << LOWORD(step.request);
        EXPECT_EQ(scrollInfo(window, SB_VERT).nPos, grid->TopRow() - 1);
    }
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(grid->TopRow(), 2);
    SendMessageW(window, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_EQ(grid->CellRect(1, 5).right, 0);  // scrolled away
    EXPECT_EQ(grid->CellRect(0, 0).right, 60);  // fixed: always there
}

}  // namespace
