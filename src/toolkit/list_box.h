// TCustomListBox and TListBox over the system LISTBOX class, the base of the file and folder
// lists. Items, the current entry and the selection are kept by the control as well, so a list
// without a window (a hidden one) can still be filled, selected and read.
//
// MultiSelect with ExtendedSelect (the default) selects ranges with Shift and single entries
// with Ctrl; without ExtendedSelect every click toggles an entry. A click that changes the
// selection fires OnClick; a double click OnDblClick.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/control_types.h"
#include "toolkit/controls.h"
#include "toolkit/item_strings.h"

namespace toolkit {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
extern const TEnumInfo ListBoxStyleInfo;

class TCustomListBox : public TWinControl, private TItemStrings::Host {
    TOOLKIT_CLASS(TCustomListBox)
public:
    explicit TCustomListBox(TComponent* owner);

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    // The current entry (the focused one with MultiSelect); -1 when none.
    int ItemIndex();
    void SetItemIndex(int value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    // Throws EStringListError for an index out of range.
    bool Selected(int index);
    void SetSelected(int index, bool value);
    int SelCount();
    void ClearSelection();
    void SelectAll();
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool value) { FItems->SetSorted(value); }
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    int ItemHeight();
    void SetItemHeight(int value);
    int TopIndex();
    void SetTopIndex(int value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    // The entry at a client point; with `existing` false a point below the last entry gives
    // Count. -1 when there is none (or no window).
    int ItemAtPos(POINT point, bool existing);
    RECT ItemRect(int index);
    void Clear() { FItems->Clear(); }

    TCanvas* Canvas() { return FCanvas.get(); }
    TDrawItemEvent OnDrawItem;

    void Dispatch(TMessage& message) override;
    void Loaded() override;

protected:
    ~TCustomListBox() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    // Draws an owner-drawn entry (OnDrawItem when set, else the entry's text).
    virtual void DrawItem(int index, const RECT& rect, TOwnerDrawState state);
    // The selection changed through the window (a click or a key).
    virtual void Change() {}

private:
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsReset() override;
    void ItemsUpdating(bool updating) override;
    void fillWindow();
    void checkIndex(int index) const;

    std::unique_ptr<TItemStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    std::vector<bool> FSelected;  // the selection while there is no window
    int FItemIndex = -1;
    int FTopIndex = 0;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
    bool FIntegralHeight = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
};

class TListBox : public TCustomListBox {
    TOOLKIT_CLASS(TListBox)
public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

// The published properties of a list box class, for descendants to pick from by name.
std::vector<TPropInfo> ListBoxPublishable(std::initializer_list<const char*> names);

}  // namespace toolkit
