// TCustomRadioGroup and TRadioGroup.
#include "toolkit/radio_group.h"

#include <algorithm>

#include "toolkit/gdi.h"
#include "toolkit/graphics.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

const TClassInfo& TCustomRadioGroup::StaticClass()
{
    // Publishes nothing itself; TRadioGroup does.
    static const TClassInfo info("TCustomRadioGroup", &TCustomGroupBox::StaticClass());
    return info;
}

const TClassInfo& TRadioGroup::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Align", "BiDiMode", "Caption", "Color", "Enabled", "Font",
                                              "ParentBackground", "ParentColor", "ParentFont", "ParentShowHint",
                                              "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnEnter",
                                              "OnExit"});
        list.insert(list.end(), {
            PropInt<&TRadioGroup::Columns, &TRadioGroup::SetColumns>("Columns"),
            PropInt<&TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex>("ItemIndex"),
            PropObj<&TRadioGroup::Items, &TRadioGroup::SetItems>("Items"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TRadioGroup", &TCustomRadioGroup::StaticClass()).WithProps(props).WithFactory<TRadioGroup>();
    return info;
}

// The group owns its string list. Its OnChange rebuilds the buttons, so editing Items is all a
// caller has to do.
TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner), FItems(std::make_unique<TStringList>())
{
    FItems->OnChange = [this](TObject*) { itemsChanged(); };
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    // The buttons die with the group as its children; no list change may rebuild them now.
    FItems->OnChange = nullptr;
    FButtons.clear();
}

void TCustomRadioGroup::SetItems(TStrings* value)
{
    // Copying or clearing both raise the list's OnChange, which reaches itemsChanged.
    if (value)
        FItems->Assign(value);
    else
        FItems->Clear();
}

void TCustomRadioGroup::SetItemIndex(int value)
{
    if (ComponentState().Contains(csLoading)) {
        // Items may come later in the layout; Loaded checks the button.
        FItemIndex = value;
        return;
    }
    // Anything outside -1..Count-1 means no selection: 5 with three items becomes -1.
    if (value < -1 || value >= FItems->Count()) value = -1;
    if (value == FItemIndex) return;
    // CanModify can veto the change; the index and the checks then stay as they were.
    if (!CanModify()) return;
    FItemIndex = value;
    // Buttons are checked before Click, so an OnClick handler sees the new state.
    updateChecks();
    Click();
}

void TCustomRadioGroup::SetColumns(int value)
{
    // Limited to 1..16, so 0 becomes 1.
    value = std::clamp(value, 1, 16);
    if (value == FColumns) return;
    FColumns = value;
    arrangeButtons();
    Invalidate();
}

TRadioButton* TCustomRadioGroup::Buttons(int index) const
{
    // Out-of-range indexes give null instead of throwing.
    if (index < 0 || index >= static_cast<int>(FButtons.size())) return nullptr;
    return FButtons[static_cast<std::size_t>(index)];
}

void TCustomRadioGroup::Loaded()
{
    TCustomGroupBox::Loaded();
    // The index stored while loading is checked now that Items is complete.
    if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
    updateChecks();
    arrangeButtons();
}

void TCustomRadioGroup::Resize()
{
    TCustomGroupBox::Resize();
    arrangeButtons();
}

void TCustomRadioGroup::Dispatch(TMessage& message)
{
    TCustomGroupBox::Dispatch(message);
    // The caption's font decides where the first row starts.
    if (message.Msg == CM_FONTCHANGED) arrangeButtons();
}

void TCustomRadioGroup::itemsChanged()
{
    // Reuse the buttons there are, add or free the difference, then caption them all.
    const auto count = static_cast<std::size_t>(FItems->Count());
    // Buttons are freed from the end, so the ones kept line up with the first items.
    while (FButtons.size() > count) {
        FButtons.back()->Free();
        FButtons.pop_back();
    }
    while (FButtons.size() < count) {
        auto* button = new TRadioButton(this);
        // Every button reports to buttonClicked; each is owned by and parented to the group.
        button->OnClick = [this](TObject* sender) { buttonClicked(sender); };
        button->SetParent(this);
        FButtons.push_back(button);
    }
    for (std::size_t i = 0; i < count; ++i) FButtons[i]->SetCaption(toWide(FItems->Strings(static_cast<int>(i))));
    // While loading, the index check and the check marks are left to Loaded.
    if (!ComponentState().Contains(csLoading)) {
        // An index past the shortened list becomes -1.
        if (FItemIndex >= FItems->Count()) FItemIndex = -1;
        updateChecks();
    }
    arrangeButtons();
}

void TCustomRadioGroup::arrangeButtons()
{
    // Nothing to place, or loading is still under way and Loaded will arrange.
    if (FButtons.empty() || ComponentState().Contains(csLoading)) return;
    // Rows of equal height under the caption line, columns of equal width inside the frame.
    const int lineHeight = CaptionHeight();
    const int top = lineHeight + 2;
    const int count = static_cast<int>(FButtons.size());
    // Buttons fill column by column. With 5 items and 2 columns there are 3 rows, items 0–2 go in
    // column 0 and items 3–4 in column 1.
    const int rows = (count + FColumns - 1) / FColumns;
    // Example: width 185, 2 columns gives 87 per column. Height 105 with lineHeight 13 gives top
    // 15, rowHeight 28 and buttonHeight 19, centred 4 pixels down in each row.
    const int columnWidth = std::max(0, (Width() - 10) / FColumns);
    const int rowHeight = std::max(1, (Height() - top - 4) / rows);
    const int buttonHeight = std::min(rowHeight, lineHeight + 6);
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        FButtons[static_cast<std::size_t>(i)]->SetBounds(8 + column * columnWidth,
                                                         top + row * rowHeight + (rowHeight - buttonHeight) / 2,
                                                         std::max(0, columnWidth - 4), buttonHeight);
    }
}

void TCustomRadioGroup::buttonClicked(TObject* sender)
{
    // SetChecked inside updateChecks can click the buttons; those clicks are ignored here.
    if (FUpdating) return;
    auto found = std::find(FButtons.begin(), FButtons.end(), sender);
    // Only the button that became checked counts; the one losing its check is ignored.
    if (found == FButtons.end() || !(*found)->Checked()) return;
    const int index = static_cast<int>(found - FButtons.begin());
    if (index == FItemIndex) return;
    // On a veto, the marks are put back to match the current index.
    if (!CanModify()) {
        updateChecks();
        return;
    }
    FItemIndex = index;
    Click();
}

void TCustomRadioGroup::updateChecks()
{
    // The flag stops the checks set below from reaching buttonClicked.
    FUpdating = true;
    for (std::size_t i = 0; i < FButtons.size(); ++i)
        FButtons[i]->SetChecked(static_cast<int>(i) == FItemIndex);
    FUpdating = false;
}

}  // namespace toolkit
