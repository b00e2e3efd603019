// TDrawGrid and TStringGrid.
#include "toolkit/draw_grid.h"

#include <algorithm>

#include "toolkit/canvas.h"
#include "toolkit/graphics.h"
#include "toolkit/panel.h"
#include "toolkit/typinfo.h"

namespace toolkit {

const TClassInfo& TDrawGrid::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        // Built once; inherited properties are picked by name, then the grid's own are appended.
        auto list = TWinControl::Publishable({"Align", "Color", "Enabled", "Font", "ParentColor", "ParentFont",
                                              "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter",
                                              "OnExit", "OnKeyDown", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
        list.insert(list.end(), {
            PropEnum<&TDrawGrid::BorderStyle, &TDrawGrid::SetBorderStyle>("BorderStyle", BorderStyleInfo),
            PropInt<&TDrawGrid::ColCount, &TDrawGrid::SetColCount>("ColCount"),
            PropInt<&TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth>("DefaultColWidth"),
            PropInt<&TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight>("DefaultRowHeight"),
            PropInt<&TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor>("FixedColor", &ColorIdents),
            PropInt<&TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols>("FixedCols"),
            PropInt<&TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows>("FixedRows"),
            PropInt<&TDrawGrid::RowCount, &TDrawGrid::SetRowCount>("RowCount"),
            PropEvent<&TDrawGrid::OnDrawCell>("OnDrawCell"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TDrawGrid", &TCustomControl::StaticClass()).WithProps(props).WithFactory<TDrawGrid>();
    return info;
}

const TClassInfo& TStringGrid::StaticClass()
{
    // Registers no properties of its own, only its name, parent class info and factory.
    static const TClassInfo info = TClassInfo("TStringGrid", &TDrawGrid::StaticClass()).WithFactory<TStringGrid>();
    return info;
}

TDrawGrid::TDrawGrid(TComponent* owner) : TCustomControl(owner)
{
    FControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks};
    setBoundsFields(0, 0, 320, 120);
    SetTabStop(true);
    // SetColor and then SetParentColor(false), so the grid keeps clWindow as its own colour
    // instead of following its parent.
    SetColor(clWindow);
    SetParentColor(false);
}

void TDrawGrid::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Both bars are always in the style; updateScrollBars sets their range, page and position.
    params.Style |= WS_HSCROLL | WS_VSCROLL;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDrawGrid::CreateWnd()
{
    TCustomControl::CreateWnd();
    updateScrollBars();
}

void TDrawGrid::changed()
{
    // Clamps the first scrollable column into [FFixedCols, FColCount - 1]. Example: 5 columns, 1
    // fixed, FLeftCol 9 gives 4. Unlike scroll, this allows any column up to the last.
    FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    // Before the window exists only the fields change; CreateWnd applies them later through
    // updateScrollBars.
    if (!HandleAllocated()) return;
    updateScrollBars();
    Invalidate();
}

// Counts are at least 1, and the fixed count shrinks so it stays below the total. Example:
// SetColCount(2) with 3 fixed columns leaves 1 fixed; SetColCount(0) gives 1 column and 0 fixed.
void TDrawGrid::SetColCount(int value) { FColCount = std::max(value, 1); FFixedCols = std::min(FFixedCols, FColCount - 1); changed(); }
void TDrawGrid::SetRowCount(int value) { FRowCount = std::max(value, 1); FFixedRows = std::min(FFixedRows, FRowCount - 1); changed(); }
// Example: with 5 columns, SetFixedCols(9) gives 4 and SetFixedCols(-1) gives 0; changed then
// moves FLeftCol up to at least the new fixed count.
void TDrawGrid::SetFixedCols(int value) { FFixedCols = std::clamp(value, 0, FColCount - 1); changed(); }
void TDrawGrid::SetFixedRows(int value) { FFixedRows = std::clamp(value, 0, FRowCount - 1); changed(); }
// Sizes are at least 1 because visibleCols and visibleRows divide by them.
void TDrawGrid::SetDefaultColWidth(int value) { FDefaultColWidth = std::max(value, 1); changed(); }
void TDrawGrid::SetDefaultRowHeight(int value) { FDefaultRowHeight = std::max(value, 1); changed(); }
// Not checked here; changed clamps the value.
void TDrawGrid::SetLeftCol(int value) { FLeftCol = value; changed(); }
void TDrawGrid::SetTopRow(int value) { FTopRow = value; changed(); }

void TDrawGrid::SetFixedColor(TColor value)
{
    FFixedColor = value;
    // Only a repaint is needed, since no layout depends on the colour.
    if (HandleAllocated()) Invalidate();
}

void TDrawGrid::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // WS_EX_CLIENTEDGE is read only when the window is created, so the window is rebuilt.
    RecreateWnd();
}

int TDrawGrid::visibleCols()
{
    // Example: ClientWidth 320 with 1 fixed column of 64 leaves 256, which is 4 visible columns.
    // If the fixed columns fill the width, room is 0 or less and the result is 1.
    int room = ClientWidth() - FFixedCols * FDefaultColWidth;
    return std::max(room / FDefaultColWidth, 1);
}

int TDrawGrid::visibleRows()
{
    int room = ClientHeight() - FFixedRows * FDefaultRowHeight;
    return std::max(room / FDefaultRowHeight, 1);
}

void TDrawGrid::updateScrollBars()
{
    // Positions count scrollable cells: 0 is the first one after the fixed ones.
    const struct {
        int bar, cells, visible, first;
    } bars[] = {{SB_HORZ, FColCount - FFixedCols, visibleCols(), FLeftCol - FFixedCols},
                {SB_VERT, FRowCount - FFixedRows, visibleRows(), FTopRow - FFixedRows}};
    for (const auto& b : bars) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // Example: 5 columns, 1 fixed, FLeftCol 2 gives range 0..3 and position 1; the page is the
        // number of visible columns.
        info.nMax = std::max(b.cells - 1, 0);
        info.nPage = static_cast<UINT>(b.visible);
        info.nPos = b.first;
        SetScrollInfo(Handle(), b.bar, &info, TRUE);
    }
}

void TDrawGrid::scroll(int bar, int request, int thumb)
{
    const bool vertical = bar == SB_VERT;
    // Page size in cells, used by the page requests and by the bottom limit.
    const int page = vertical ? visibleRows() : visibleCols();
    const int fixed = vertical ? FFixedRows : FFixedCols;
    const int count = vertical ? FRowCount : FColCount;
    int first = vertical ? FTopRow : FLeftCol;
    switch (request) {
    case SB_LINEUP: first -= 1; break;
    case SB_LINEDOWN: first += 1; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBTRACK:
    // The thumb counts scrollable cells from 0, so the fixed count is added to get an index.
    // Example: 1 fixed, thumb 2 gives first 3.
    case SB_THUMBPOSITION: first = fixed + thumb; break;
    case SB_TOP: first = fixed; break;
    case SB_BOTTOM: first = count - page; break;
    default: return;
    }
    // The last page is the furthest one can go: no empty space after the last cell.
    first = std::clamp(first, fixed, std::max(fixed, count - page));
    if (vertical)
        FTopRow = first;
    else
        FLeftCol = first;
    // The fields are set directly here, then the bars and the picture are brought up to date.
    updateScrollBars();
    Invalidate();
}

void TDrawGrid::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL: {
        // The thumb's 32-bit position: the message carries only 16 bits of it.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        const int bar = message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
        // Fills nTrackPos; only the thumb requests use it in scroll.
        GetScrollInfo(Handle(), bar, &info);
        scroll(bar, LOWORD(message.WParam), info.nTrackPos);
        message.Result = 0;
        return;
    }
    case WM_MOUSEWHEEL:
        // Only the sign of the wheel delta counts: a positive delta scrolls up one row and a
        // negative one scrolls down one row, whatever its size.
        scroll(SB_VERT, static_cast<short>(HIWORD(message.WParam)) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        message.Result = 0;
        return;
    case WM_ERASEBKGND:
        message.Result = 1;  // Paint covers the client area
        return;
    default:
        TCustomControl::Dispatch(message);
        return;
    }
}

void TDrawGrid::Resize()
{
    TCustomControl::Resize();
    // The client size decides how many cells fit, so the clamps and the scroll bar pages are
    // worked out again.
    changed();
}

RECT TDrawGrid::CellRect(int col, int row)
{
    // Example: 1 fixed, first 3, size 64: index 0 gives 0, index 2 gives -1 (scrolled away), index
    // 4 gives (1 + 4 - 3) * 64 = 128.
    auto offset = [](int index, int fixed, int first, int size) {
        if (index < fixed) return index * size;
        if (index < first) return -1;
        return (fixed + index - first) * size;
    };
    const int x = offset(col, FFixedCols, FLeftCol, FDefaultColWidth);
    const int y = offset(row, FFixedRows, FTopRow, FDefaultRowHeight);
    // Cells past the counts or scrolled off to the left or top get an all-zero RECT; cells beyond
    // the right or bottom edge still get a rect outside the client area.
    if (x < 0 || y < 0 || col >= FColCount || row >= FRowCount) return RECT{};
    return RECT{x, y, x + FDefaultColWidth, y + FDefaultRowHeight};
}

void TDrawGrid::Paint()
{
    TCanvas* canvas = Canvas();
    const RECT client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    // The whole client area is filled first, since WM_ERASEBKGND does no erasing and cells may not
    // reach the edges.
    canvas->FillRect(client);
    canvas->Font()->Assign(Font());
    for (int row = 0; row < FRowCount; ++row) {
        for (int col = 0; col < FColCount; ++col) {
            RECT cell = CellRect(col, row);
            // Skips empty rects and cells that start beyond the client's right or bottom edge;
            // every row and column is still visited.
            if (cell.right <= cell.left || cell.left >= client.right || cell.top >= client.bottom) continue;
            const bool fixed = col < FFixedCols || row < FFixedRows;
            // One pixel of each cell's right and bottom is the grid line.
            RECT inside{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
            canvas->Brush()->SetColor(fixed ? FFixedColor : Color());
            canvas->FillRect(inside);
            // Fixed cells get a raised one-pixel frame inside the grid line.
            if (fixed) Frame3D(canvas, inside, clBtnHighlight, clBtnShadow, 1);
            canvas->Pen()->SetColor(clSilver);
            // Draws the right and then the bottom grid line in silver.
            canvas->MoveTo(cell.right - 1, cell.top);
            canvas->LineTo(cell.right - 1, cell.bottom - 1);
            canvas->LineTo(cell.left - 1, cell.bottom - 1);
            // Handlers get the cell without its grid-line pixels.
            DrawCell(col, row, RECT{cell.left, cell.top, cell.right - 1, cell.bottom - 1});
        }
    }
}

void TDrawGrid::DrawCell(int col, int row, const RECT& rect)
{
    // The base drawing only raises OnDrawCell.
    if (OnDrawCell) OnDrawCell(this, col, row, rect);
}

std::wstring TStringGrid::Cells(int col, int row) const
{
    // Cells never set read as empty, and reading adds no entry to the map.
    auto it = FCells.find({col, row});
    return it == FCells.end() ? std::wstring() : it->second;
}

void TStringGrid::SetCells(int col, int row, const std::wstring& text)
{
    // Any column and row are accepted, even beyond the counts; only cells inside the counts are
    // drawn.
    FCells[{col, row}] = text;
    if (HandleAllocated()) Invalidate();
}

void TStringGrid::DrawCell(int col, int row, const RECT& rect)
{
    std::wstring text = Cells(col, row);
    if (!text.empty()) {
        TCanvas* canvas = Canvas();
        // A clear brush draws the text without filling its background over the cell; the solid
        // style is set back for the following cells.
        canvas->Brush()->SetStyle(bsClear);
        // Text starts 3 pixels in from the cell's top-left and is clipped to the cell.
        canvas->TextRect(rect, rect.left + 3, rect.top + 3, text);
        canvas->Brush()->SetStyle(bsSolid);
    }
    // OnDrawCell runs after the text, so a handler can draw over it.
    TDrawGrid::DrawCell(col, row, rect);
}

}  // namespace toolkit
