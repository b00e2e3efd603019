// TRadioGroup: a group box whose radio buttons are made from its Items list, one a line, laid out
// in Columns; ItemIndex is the checked one (-1 none). Publishes Items, ItemIndex and Columns by
// name beside the group box's properties. The buttons are the group's own: they are rebuilt when
// the list changes and never stored in a layout.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/button_controls.h"
#include "toolkit/group_box.h"
#include "toolkit/string_list.h"

namespace toolkit {

class TCustomRadioGroup : public TCustomGroupBox {
    TOOLKIT_CLASS(TCustomRadioGroup)
public:
    explicit TCustomRadioGroup(TComponent* owner);
    ~TCustomRadioGroup() override;

    TStrings* Items() const { return FItems.get(); }
    // Copies the lines of `value`.
    void SetItems(TStrings* value);
    // The checked item, -1 for none. Values outside the list count as -1; a change fires OnClick,
    // as a click on a button does.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // Columns the buttons fill top to bottom, then left to right; 1 to 16.
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    // The button made for item `index` (null outside the list).
    TRadioButton* Buttons(int index) const;

protected:
    void Loaded() override;
    void Resize() override;
    void Dispatch(TMessage& message) override;
    // Asked before the checked item changes by the user or in code; false keeps the old one.
    virtual bool CanModify() { return true; }

private:
    void itemsChanged();
    void arrangeButtons();
    void buttonClicked(TObject* sender);
    void updateChecks();

    std::unique_ptr<TStringList> FItems;
    std::vector<TRadioButton*> FButtons;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;  // the group itself is checking a button
};

class TRadioGroup : public TCustomRadioGroup {
    TOOLKIT_CLASS(TRadioGroup)
public:
    explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
};

}  // namespace toolkit
