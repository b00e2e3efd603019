// TDrawGrid and TStringGrid: a grid of equal cells in a window with its own scroll bars. The
// first FixedCols columns and FixedRows rows stay in place, drawn in FixedColor; the rest scroll
// by whole cells (arrows, pages, thumb, wheel). TStringGrid keeps a text per cell and draws it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "toolkit/control_types.h"
#include "toolkit/controls.h"

namespace toolkit {

class TDrawGrid;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const RECT& Rect)>;

class TDrawGrid : public TCustomControl {
    TOOLKIT_CLASS(TDrawGrid)
public:
    explicit TDrawGrid(TComponent* owner);

    int ColCount() const { return FColCount; }
    void SetColCount(int value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The first scrollable column and row shown.
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int value);
    int TopRow() const { return FTopRow; }
    void SetTopRow(int value);
    // Where the cell is drawn now, in client coordinates (empty when it is scrolled away).
    RECT CellRect(int col, int row);

    TDrawCellEvent OnDrawCell;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    // Draws one cell after its background; the string grid draws its text here.
    virtual void DrawCell(int col, int row, const RECT& rect);

private:
    // Scrollable columns or rows that fit the client area, at least 1.
    int visibleCols();
    int visibleRows();
    void updateScrollBars();
    void scroll(int bar, int request, int thumb);
    void changed();

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    TColor FFixedColor = clBtnFace;
    TBorderStyle FBorderStyle = bsSingle;
    int FLeftCol = 1;
    int FTopRow = 1;
};

class TStringGrid : public TDrawGrid {
    TOOLKIT_CLASS(TStringGrid)
public:
    explicit TStringGrid(TComponent* owner) : TDrawGrid(owner) {}
    std::wstring Cells(int col, int row) const;
    void SetCells(int col, int row, const std::wstring& text);

protected:
    void DrawCell(int col, int row, const RECT& rect) override;

private:
    std::map<std::pair<int, int>, std::wstring> FCells;
};

}  // namespace toolkit
