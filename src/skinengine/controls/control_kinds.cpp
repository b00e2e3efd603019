// The kind table, the toolkit class rows and the plain-window rows, in the order they are tried.
#include "skinengine/controls/control_kinds.h"

#include <algorithm>
#include <cctype>

#include "skinengine/controls/buttons.h"
#include "skinengine/controls/check_radio.h"
#include "skinengine/controls/progress_track.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/button_controls.h"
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

// The buttons inside a radio group or check group, each with its skin.
template <class T>
void groupButtons(const KindTarget& t)
{
    auto* group = dynamic_cast<toolkit::TWinControl*>(t.control);
    if (!group) return;
    for (int i = 0; i < group->ControlCount(); ++i) {
        toolkit::TControl* child = group->Controls(i);
        // Another library's group buttons are image controls; theirs come with that library.
        if (t.className.find("TRZ") != std::string::npos) continue;
        if (!dynamic_cast<toolkit::TWinControl*>(child) || t.form.ControlSkinned(child)) continue;
        t.form.AttachSkin(new T(child), false);
    }
}

void radioGroup(const KindTarget& t)
{
    if (gateOn(t.form, xcRadioButton)) groupButtons<TSkinRadioButton>(t);
    // The group box's own frame comes with the group box skin.
}

void checkGroup(const KindTarget& t)
{
    // Check groups skin their boxes under the radio-button switch, as the design has it.
    if (gateOn(t.form, xcRadioButton)) groupButtons<TSkinCheckBox>(t);
}

// --- actions on plain child windows ---

template <class T, int Gate = kNoGate>
void attachWindow(const KindTarget& t)
{
    if (!gateOn(t.form, Gate)) return;
    auto* skin = new T(nullptr);
    skin->SkinInitHandle(t.window, t.form.SkinData, t.form.ControlCanvas.get(), &t.form);
}

void windowChildren(const KindTarget& t) { t.form.SkinWindowChildren(t.window); }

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

// Kinds, in the order of the design's table; kinds of families still to come map to nothing.
constexpr ControlKind kKinds[] = {
    {"radiobutton", xcRadioButton, &attach<TSkinRadioButton>},
    {"trackbar", xcButton, &trackBar},  // gated by xcButton, not xcTrackBar, as skins expect
    {"button", xcButton, &attach<TSkinButton>},
    {"bitbtn", xcButton, &bitButton},
    {"pngbitbtn", xcButton, &pngBitButton},
    {"menubtn", xcButton, &attach<TSkinMenuButton>},
    {"progress", xcProgress, &attach<TSkinProgress>},
    {"container", kNoGate, &childrenOnly},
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

bool isMvcPanel(const KindTarget& t) { return t.className == "TMVCPANEL"; }

constexpr MatchRow kClassRows[] = {
    {&isMvcPanel, kNoGate, &childrenOnly},
    {&isA<toolkit::TCustomCheckBox>, xcCheckBox, &attach<TSkinCheckBox>},
    {&isA<toolkit::TRadioButton>, xcRadioButton, &attach<TSkinRadioButton>},
    {&isA<toolkit::TProgressBar>, xcProgress, &attach<TSkinProgress>},
    // The panel's own face comes with the panel skin; its children are skinned now.
    {&isA<toolkit::TCustomPanel>, xcPanel, &childrenOnly},
    {&isA<toolkit::TButton>, xcButton, &attach<TSkinButton>},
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
bool isToolkitProgress(const KindTarget& t) { return named(t, "tprogressbar"); }

void nothing(const KindTarget&) {}

constexpr MatchRow kWindowRows[] = {
    // A BUTTON window is one of these whatever the switches say; a switched-off kind is left alone.
    {&isGroupOrBitmapButton, kNoGate, &nothing},
    {&isCheckButton, kNoGate, &attachWindow<TSkinCheckBox, xcCheckBox>},
    {&isRadioButton, kNoGate, &attachWindow<TSkinRadioButton, xcRadioButton>},
    {&isPushButton, kNoGate, &attachWindow<TSkinButton, xcButton>},
    {&isTreeView, kNoGate, &nothing},
    {&isDialogInside, kNoGate, &windowChildren},
    {&isPanelWindow, kNoGate, &panelWindow},
    {&isToolkitCheckBox, xcCheckBox, &attachWindow<TSkinCheckBox>},
    {&isToolkitButton, xcButton, &attachWindow<TSkinButton>},
    {&isToolkitProgress, kNoGate, &attachWindow<TSkinProgress>},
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
