// TCustomComboBox and TComboBox over the system COMBOBOX class: a drop-down list (csDropDownList),
// an edit with a drop-down list (csDropDown), or an edit over a list (csSimple).
//
// Items and ItemIndex are kept by the control as well, so a combo box without a window (a hidden
// one) still has its items, its current entry and its Text. Choosing an entry fires OnClick and
// then OnSelect (OnChange when there is no OnSelect); typing fires OnChange. Setting ItemIndex
// from code fires nothing. ItemIndex read from a layout before Items is applied once all is read.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/control_types.h"
#include "toolkit/controls.h"
#include "toolkit/item_strings.h"

namespace toolkit {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
extern const TEnumInfo ComboBoxStyleInfo;


class TCustomComboBox : public TWinControl, private TItemStrings::Host {
    TOOLKIT_CLASS(TCustomComboBox)
public:
    explicit TCustomComboBox(TComponent* owner);

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    // -1: no current entry. An index out of range selects nothing.
    int ItemIndex();
    void SetItemIndex(int value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    // Entries the drop-down list shows without scrolling.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    int ItemHeight();
    void SetItemHeight(int value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool value) { FItems->SetSorted(value); }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value) { FCtl3D = value; }
    bool DroppedDown();
    void SetDroppedDown(bool value);

    TCanvas* Canvas() { return FCanvas.get(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void Loaded() override;

protected:
    ~TCustomComboBox() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // Draws an owner-drawn entry (OnDrawItem when set, else the entry's text).
    virtual void DrawItem(int index, const RECT& rect, TOwnerDrawState state);
    bool IsListStyle() const { return FStyle != csDropDown && FStyle != csSimple; }

private:
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsReset() override;
    void ItemsUpdating(bool updating) override;
    int dropDownExtra();
    void fillWindow();
    std::wstring currentItemText() const;

    std::unique_ptr<TItemStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    int FMaxLength = 0;
    bool FCtl3D = true;
};

class TComboBox : public TCustomComboBox {
    TOOLKIT_CLASS(TComboBox)
public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

}  // namespace toolkit
