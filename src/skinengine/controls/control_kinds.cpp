// The kind table, the toolkit class rows and the plain-window rows, in the order they are tried.
#include "skinengine/controls/control_kinds.h"

#include <algorithm>
#include <cctype>

#include "skinengine/controls/adv_page.h"
#include "skinengine/controls/buttons.h"
#include "skinengine/controls/check_radio.h"
#include "skinengine/controls/combo_box.h"
#include "skinengine/controls/containers.h"
#include "skinengine/controls/edit_updown.h"
#include "skinengine/controls/media_player.h"
#include "skinengine/controls/obj_image.h"
#include "skinengine/controls/progress_track.h"
#include "skinengine/controls/scroll_bars.h"
#include "skinengine/controls/tabs.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/button_controls.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/forms.h"
#include "toolkit/list_box.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"

namespace skinengine {

namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool gateOn(const TVerOruzForm& form, int gate) { return GateOn(form.SkinData, gate); }

// --- actions on toolkit controls ---

template <class T, bool Recolour = false>
void attach(const KindTarget& t)
{
    t.form.AttachSkin(new T(t.control), Recolour);
}

void childrenOnly(const KindTarget& t) { t.form.SkinChildren(t.control); }

// Track bars draw through the custom draw of their parent's notification; a library's track bar
// that can be transparent is asked to be.
void trackBar(const KindTarget& t)
{
    TSkinControl::SetPropText(t.control, "Transparent", L"True");
    t.form.AttachSkin(new TSkinTrackBar(t.control), false);
}

// The buttons inside a radio group or check group, each with its skin. Another library's group
// ("TRZ...") draws its items from a glyph strip, which the skin's cells replace.
template <class T, TObjImageMode GlyphMode>
void groupButtons(const KindTarget& t)
{
    auto* group = dynamic_cast<toolkit::TWinControl*>(t.control);
    if (!group) return;
    const bool glyphItems = t.className.find("TRZ") != std::string::npos;
    for (int i = 0; i < group->ControlCount(); ++i) {
        toolkit::TControl* child = group->Controls(i);
        if (t.form.ControlSkinned(child)) continue;
        if (glyphItems)
            t.form.AttachSkin(new TSkinObjImage(child, GlyphMode), true);
        else if (dynamic_cast<toolkit::TWinControl*>(child))
            t.form.AttachSkin(new T(child), false);
    }
}

void radioGroup(const KindTarget& t)
{
    if (gateOn(t.form, xcRadioButton)) groupButtons<TSkinRadioButton, oiRadio>(t);
    attach<TSkinGroupBox, true>(t);
}

void checkGroup(const KindTarget& t)
{
    // Check groups skin their boxes under the radio-button switch, as the design has it.
    if (gateOn(t.form, xcRadioButton)) groupButtons<TSkinCheckBox, oiCheckBox>(t);
    if (gateOn(t.form, xcGroupBox)) attach<TSkinGroupBox, true>(t);
}

// Another library's check and radio controls with glyph strips of their own.
template <TObjImageMode Mode>
void objImage(const KindTarget& t)
{
    t.form.AttachSkin(new TSkinObjImage(t.control, Mode), false);
}

// --- the field and container families ---

void comboBoxEx(const KindTarget& t)
{
    auto* skin = new TSkinComBox(t.control);
    skin->FComboEx = true;
    t.form.AttachSkin(skin, false);
}

// Only an edit with a border is given one: its window is larger than its client area.
void borderedEdit(const KindTarget& t)
{
    auto* windowed = dynamic_cast<toolkit::TWinControl*>(t.control);
    if (!windowed) return;
    RECT window{}, client{};
    GetWindowRect(windowed->Handle(), &window);
    GetClientRect(windowed->Handle(), &client);
    if (window.right - window.left == client.right && window.bottom - window.top == client.bottom) return;
    attach<TSkinEdit>(t);
}

void transparentPanel(const KindTarget& t)
{
    TSkinControl::SetPropText(t.control, "Transparent", L"True");
    attach<TSkinBox, true>(t);
}

bool hasTabs(const KindTarget& t)
{
    const core::TDataSkinBorder* tabs = t.form.SkinData ? t.form.SkinData->Tabs.get() : nullptr;
    return tabs && !tabs->Bitmap.empty();
}

void tabs(const KindTarget& t)
{
    if (hasTabs(t)) attach<TSkinTab>(t);
}

void panelBox(const KindTarget& t)
{
    t.form.SkinChildren(t.control);
    attach<TSkinBox, true>(t);
}

// A data navigator: the panel in the skin's face, each of its buttons skinned on its own.
void navigator(const KindTarget& t)
{
    attach<TSkinBox, true>(t);
    if (auto* windowed = dynamic_cast<toolkit::TWinControl*>(t.control))
        for (int i = 0; i < windowed->ControlCount(); ++i) t.form.SkinControl(windowed->Controls(i), t.control);
}

void innerForm(const KindTarget& t)
{
    attach<TSkinBox, true>(t);
    t.form.SkinComponents(t.control);
}

// Another library's edit with buttons: one button makes it a combo box, none a plain edit.
void buttonEdit(const KindTarget& t)
{
    const std::int32_t buttons = TSkinControl::GetIntProp(t.control, "NumButtons");
    if (buttons == 1 && gateOn(t.form, xcCombo)) {
        attach<TSkinComBox>(t);
    } else if (buttons == 0 && gateOn(t.form, xcEdit)) {
        auto* windowed = dynamic_cast<toolkit::TWinControl*>(t.control);
        if (!windowed) return;
        auto* skin = new TSkinEdit(nullptr);
        skin->SkinInitHandle(windowed->Handle(), t.form.SkinData, t.form.ControlCanvas.get(), &t.form);
    }
}

// --- scroll-bar skins ---

// A control with window scroll bars: a window whose style has one, or a memo or list box (they
// show theirs only when the content needs them). A combo box's WS_VSCROLL belongs to its
// drop-down list, which has its own skin; the combo box itself never shows a window bar.
bool hasScrollBars(toolkit::TControl* control)
{
    auto* windowed = dynamic_cast<toolkit::TWinControl*>(control);
    if (!windowed || control->InheritsFrom(&toolkit::TCustomComboBox::StaticClass())) return false;
    if (windowed->HandleAllocated() && (GetWindowLongW(windowed->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))
        return true;
    return control->InheritsFrom(&toolkit::TMemo::StaticClass()) ||
           control->InheritsFrom(&toolkit::TCustomListBox::StaticClass());
}

template <std::int32_t Variant = 0>
void attachScrollbar(const KindTarget& t)
{
    auto* skin = new TSkinScrollbar(t.control);
    skin->FVariant = Variant;
    t.form.AttachSkin(skin, false);
}

void scrollbarAndChildren(const KindTarget& t)
{
    attachScrollbar(t);
    t.form.SkinChildren(t.control);
}

// The control keeps its look; the children that scroll get the skin.
void embeddedScrollbars(const KindTarget& t)
{
    auto* parent = dynamic_cast<toolkit::TWinControl*>(t.control);
    if (!parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        toolkit::TControl* child = parent->Controls(i);
        if (!hasScrollBars(child) || t.form.ControlSkinned(child)) continue;
        attachScrollbar(KindTarget{t.form, child, t.className});
    }
}

// --- actions on plain child windows ---

template <class T, int Gate = kNoGate>
void attachWindow(const KindTarget& t)
{
    if (!gateOn(t.form, Gate)) return;
    auto* skin = new T(nullptr);
    skin->SkinInitHandle(t.window, t.form.SkinData, t.form.ControlCanvas.get(), &t.form);
}

void dialogInside(const KindTarget& t)
{
    t.form.SkinWindowChildren(t.window);
    attachWindow<TSkinBoxH>(t);
}

// An extended combo box draws through the combo box inside it.
void comboBoxExWindow(const KindTarget& t)
{
    KindTarget inner = t;
    inner.window = GetWindow(t.window, GW_CHILD);
    if (inner.window) attachWindow<TSkinComBox>(inner);
}

void silentPaintPanel(const KindTarget& t)
{
    if (toolkit::TWinControl* control = toolkit::FindControl(t.window))
        control->SetColor(static_cast<toolkit::TColor>(t.form.SkinData->Colours[core::ColourSlot::ButtonFace]));
}

void panelWindow(const KindTarget& t)
{
    t.form.SkinWindowChildren(t.window);
    if (toolkit::TWinControl* control = toolkit::FindControl(t.window))
        control->SetColor(static_cast<toolkit::TColor>(t.form.SkinData->Colours[core::ColourSlot::ButtonFace]));
}

// "bitbtn": a bit button, except another library's drop-down button, which is a menu button.
void bitButton(const KindTarget& t)
{
    if (lower(t.className) == "tcxbutton" && TSkinControl::GetEnumText(t.control, "Kind") == "cxbkDropDownButton") {
        t.form.AttachSkin(new TSkinMenuButton(t.control), false);
        return;
    }
    t.form.AttachSkin(new TSkinBitButton(t.control), false);
}

// "pngbitbtn": a bit button whose picture is its compressed-picture property.
void pngBitButton(const KindTarget& t)
{
    auto* skin = new TSkinBitButton(t.control);
    skin->FImageProperty = "PngImage";
    t.form.AttachSkin(skin, false);
}

// "speedbutton", "pngspeedbutton": windowless buttons, attached through their WindowProc.
template <bool Png>
void speedButton(const KindTarget& t)
{
    auto* skin = new TSkinSpeedButton(t.control);
    if (Png) skin->FImageProperty = "PngImage";
    skin->SkinInitGraphic(&t.form, t.form.SkinData, t.form.ControlCanvas.get());
}

// Kinds, in the order of the design's table; kinds of families still to come map to nothing.
constexpr ControlKind kKinds[] = {
    {"radiobutton", xcRadioButton, &attach<TSkinRadioButton>},
    {"trackbar", xcButton, &trackBar},  // gated by xcButton, not xcTrackBar, as skins expect
    {"button", xcButton, &attach<TSkinButton>},
    {"bitbtn", xcButton, &bitButton},
    {"pngbitbtn", xcButton, &pngBitButton},
    {"menubtn", xcButton, &attach<TSkinMenuButton>},
    {"speedbutton", xcSpeedButton, &speedButton<false>},
    {"pngspeedbutton", xcButton, &speedButton<true>},
    {"combobox", xcCombo, &attach<TSkinComBox>},
    {"comboboxex", xcCombo, &comboBoxEx},
    {"edit", xcEdit, &borderedEdit},
    {"panel", xcPanel, &transparentPanel},
    {"datetimepicker", xcCombo, &attach<TSkinDateTime>},
    {"tab", xcTab, &tabs},
    {"mediaplayer", xcButton, &attach<TSkinMP>},
    {"progress", xcProgress, &attach<TSkinProgress>},
    {"scrollbar", xcScrollbar, &scrollbarAndChildren},
    {"singlescrollbar", xcScrollbar, &attachScrollbar<svSingle>},
    {"embedscrollbar", xcScrollbar, &embeddedScrollbars},
    {"container", kNoGate, &childrenOnly},
    {"groupbox", xcGroupBox, &attach<TSkinGroupBox, true>},
    {"advpagecontrol", xcTab, &attach<TSkinAdvPage, true>},
    {"radiogroup", xcGroupBox, &radioGroup},
    {"checkgroup", xcPanel, &checkGroup},
    {"checkbox", xcCheckBox, &attach<TSkinCheckBox>},
};

// --- class rows ---

template <class T>
bool isA(const KindTarget& t)
{
    return t.control->InheritsFrom(&T::StaticClass());
}

bool isTabSet(const KindTarget& t) { return t.className == "TTABSET" && hasTabs(t); }
bool isMvcPanel(const KindTarget& t) { return t.className == "TMVCPANEL"; }
bool isTabbedNotebook(const KindTarget& t) { return t.className == "TTABBEDNOTEBOOK" && hasTabs(t); }
bool isSpinButton(const KindTarget& t) { return t.className == "TUPDOWN" || t.className == "TSPINBUTTON"; }
bool isMediaPlayer(const KindTarget& t) { return t.className == "TMEDIAPLAYER"; }
bool isNavigator(const KindTarget& t) { return t.className == "TDBNAVIGATOR"; }
bool isRzCheckBox(const KindTarget& t) { return t.className == "TRZDBCHECKBOX" || t.className == "TRZCHECKBOX"; }
bool isRzRadioButton(const KindTarget& t)
{
    return t.className == "TRZRADIOBUTTON" || t.className == "TRZDBRADIOBUTTON";
}
bool isCxCheckBox(const KindTarget& t) { return t.className == "TCXDBCHECKBOX" || t.className == "TCXCHECKBOX"; }
bool isTntComboBox(const KindTarget& t) { return t.className == "TTNTCOMBOBOX"; }
bool isInnerForm(const KindTarget& t)
{
    return t.className != "TDCEDIT" && t.className != "TDCDBEDIT" && isA<toolkit::TCustomForm>(t);
}
bool isButtonEdit(const KindTarget& t) { return t.className == "TDCEDIT" || t.className == "TDCDBEDIT"; }
// Other libraries' rich edits, memos, trees and grids, known by name.
bool isRichEdit(const KindTarget& t) { return t.className == "TRICHEDIT"; }
bool isDataRichEditOrMemo(const KindTarget& t) { return t.className == "TWWDBRICHEDIT" || t.className == "TDXDBMEMO"; }
bool isTreeListOrGrid(const KindTarget& t)
{
    return t.className == "TDXTREELIST" || t.className == "TDXDBTREELIST" || t.className == "TDXDBGRID";
}
bool scrolls(const KindTarget& t) { return hasScrollBars(t.control); }

constexpr MatchRow kClassRows[] = {
    {&isTabSet, xcTab, &attach<TSkinTab31>},
    {&isTabbedNotebook, xcTab, &attach<TSkinTab>},
    {&isMvcPanel, kNoGate, &childrenOnly},
    {&isA<toolkit::TCustomCheckBox>, xcCheckBox, &attach<TSkinCheckBox>},
    {&isSpinButton, xcSpin, &attach<TSkinUpDown>},
    {&isMediaPlayer, xcButton, &attach<TSkinMP>},
    {&isNavigator, xcPanel, &navigator},
    {&isRzCheckBox, xcCheckBox, &objImage<oiCheckBox>},
    {&isRzRadioButton, xcRadioButton, &objImage<oiRadio>},
    {&isCxCheckBox, xcCheckBox, &objImage<oiGlyph>},
    {&isA<toolkit::TRadioButton>, xcRadioButton, &attach<TSkinRadioButton>},
    {&isA<toolkit::TProgressBar>, xcProgress, &attach<TSkinProgress>},
    {&isTntComboBox, xcCombo, &attach<TSkinComBox>},
    {&isA<toolkit::TCustomComboBox>, xcCombo, &attach<TSkinComBox>},
    {&isRichEdit, xcScrollbar, &attachScrollbar<>},
    {&isDataRichEditOrMemo, xcScrollbar, &attachScrollbar<>},
    {&isA<toolkit::TCustomPanel>, xcPanel, &panelBox},
    {&isTreeListOrGrid, xcScrollbar, &attachScrollbar<>},
    {&isA<toolkit::TCustomMemo>, xcScrollbar, &attachScrollbar<>},
    {&scrolls, xcScrollbar, &attachScrollbar<>},
    {&isA<toolkit::TButton>, xcButton, &attach<TSkinButton>},
    {&isA<toolkit::TCustomEdit>, xcEdit, &attach<TSkinEdit>},
    {&isInnerForm, kNoGate, &innerForm},
    {&isButtonEdit, kNoGate, &buttonEdit},
};

// --- plain-window rows ---

// BUTTON's style: the low bits name the kind. Owner-drawn buttons (BS_OWNERDRAW) are left alone.
constexpr DWORD kOwnerDraw = 0x0B;

bool isButtonClass(const KindTarget& t) { return t.className == "button" && (t.style & kOwnerDraw) != kOwnerDraw; }
bool isGroupOrBitmapButton(const KindTarget& t)
{
    return isButtonClass(t) && ((t.style & 7) == 7 || (t.style & 0x80));
}
bool isCheckButton(const KindTarget& t)
{
    return isButtonClass(t) && ((t.style & 3) == 3 || (t.style & 2) || (t.style & 5) == 5);
}
bool isRadioButton(const KindTarget& t) { return isButtonClass(t) && ((t.style & 9) == 9 || (t.style & 4)); }
bool isPushButton(const KindTarget& t) { return isButtonClass(t); }
bool named(const KindTarget& t, const char* name) { return t.className == name; }
bool isDialogInside(const KindTarget& t) { return named(t, "#32770") && !(t.style & WS_TABSTOP); }
bool isPanelWindow(const KindTarget& t)
{
    return named(t, "tpanel") || named(t, "ttntpanel.unicodeclass") || named(t, "ttntsilentpaintpanel.unicodeclass");
}
bool isTreeView(const KindTarget& t) { return named(t, "systreeview32"); }
bool isToolkitCheckBox(const KindTarget& t) { return named(t, "tcheckbox"); }
bool isToolkitButton(const KindTarget& t) { return named(t, "tbutton"); }
bool isComboBox(const KindTarget& t) { return named(t, "combobox") && (t.style & 3) != CBS_SIMPLE; }
bool isComboBoxEx(const KindTarget& t) { return named(t, "comboboxex32"); }
// Only a size box: a real scroll bar painted in one colour would lose its arrows and thumb.
bool isSizeGrip(const KindTarget& t)
{
    return named(t, "scrollbar") && !(t.style & WS_TABSTOP) && (t.style & (SBS_SIZEBOX | SBS_SIZEGRIP));
}
bool isToolkitComboBox(const KindTarget& t) { return named(t, "tcombobox"); }
bool isSilentPaintPanel(const KindTarget& t) { return named(t, "tsilentpaintpanel"); }
// Owner-drawn tab controls (TCS_OWNERDRAWFIXED) paint their own tabs.
bool isTabControl(const KindTarget& t) { return named(t, "systabcontrol32") && !(t.style & TCS_OWNERDRAWFIXED); }
bool isToolBar(const KindTarget& t) { return named(t, "toolbarwindow32"); }
bool isEditWindow(const KindTarget& t) { return named(t, "edit"); }
bool isToolkitProgress(const KindTarget& t) { return named(t, "tprogressbar"); }

void nothing(const KindTarget&) {}

constexpr MatchRow kWindowRows[] = {
    // A BUTTON window is one of these whatever the switches say; a switched-off kind is left alone.
    {&isGroupOrBitmapButton, kNoGate, &nothing},
    {&isCheckButton, kNoGate, &attachWindow<TSkinCheckBox, xcCheckBox>},
    {&isRadioButton, kNoGate, &attachWindow<TSkinRadioButton, xcRadioButton>},
    {&isPushButton, kNoGate, &attachWindow<TSkinButton, xcButton>},
    {&isComboBox, xcCombo, &attachWindow<TSkinComBox>},
    {&isComboBoxEx, xcCombo, &comboBoxExWindow},
    {&isSizeGrip, kNoGate, &attachWindow<TSkinSizer>},
    {&isTreeView, kNoGate, &nothing},
    {&isDialogInside, kNoGate, &dialogInside},
    {&isPanelWindow, kNoGate, &panelWindow},
    {&isToolkitCheckBox, xcCheckBox, &attachWindow<TSkinCheckBox>},
    {&isToolkitComboBox, xcCombo, &attachWindow<TSkinComBox>},
    {&isToolkitButton, xcButton, &attachWindow<TSkinButton>},
    {&isToolkitProgress, kNoGate, &attachWindow<TSkinProgress>},
    {&isSilentPaintPanel, kNoGate, &silentPaintPanel},
    {&isTabControl, xcTab, &attachWindow<TSkinTab>},
    {&isToolBar, kNoGate, &attachWindow<TSkinBoxH>},
    {&isEditWindow, xcEdit, &attachWindow<TSkinEdit>},
};

}  // namespace

bool GateOn(const TSkinData* skinData, int gate)
{
    return gate == kNoGate || (skinData && skinData->SkinControls().Contains(static_cast<TSkinControlType>(gate)));
}

std::span<const ControlKind> ControlKinds() { return kKinds; }

const ControlKind* FindControlKind(std::string_view kind)
{
    std::string wanted = lower(kind);
    for (const ControlKind& row : kKinds)
        if (wanted == row.name) return &row;
    return nullptr;
}

std::span<const MatchRow> ClassRows() { return kClassRows; }
std::span<const MatchRow> WindowRows() { return kWindowRows; }

bool Skin3rdKind(const toolkit::TStringList* lines, std::string_view className, std::string& kind)
{
    if (!lines) return false;
    const std::string key = lower(className) + "=";
    for (int i = 0; i < lines->Count(); ++i) {
        std::string line = lower(lines->Strings(i));
        if (line.rfind(key, 0) != 0) continue;
        // The kind is the text after the line's first "=", at most 50 characters.
        kind = line.substr(line.find('=') + 1, 50);
        return true;
    }
    return false;
}

}  // namespace skinengine
