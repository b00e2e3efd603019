// TSkinAdvPage and TSkinTab31: tab pictures for page controls of other libraries, and the
// older tab sets painted from the Tabs strip.
#include "skinengine/controls/adv_page.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "core/image/transform.h"
#include "skinengine/controls/edit_updown.h"
#include "skinengine/controls/tabs.h"
#include "skinengine/skin_data.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/graphics.h"
#include "toolkit/item_strings.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

// Returns the skin's Tabs element only when it has a bitmap. No skin data, no Tabs element and an
// empty strip all give null, so AssignPictures leaves the control's pictures alone and TSkinTab31
// falls back to plain raised edges.
const core::TDataSkinBorder* tabsOf(const TSkinData* skinData)
{
    const core::TDataSkinBorder* tabs = skinData ? skinData->Tabs.get() : nullptr;
    return tabs && !tabs->Bitmap.empty() ? tabs : nullptr;
}

// Cell `frame` of the Tabs strip as a nine-slice picture of width x height.
core::Bitmap tabPicture(const core::TDataSkinBorder& tabs, int frame, int width, int height)
{
    // The strip is converted to 24-bit pixels before slicing, and the frame count passed on is at
    // least 1, so a Frame of 0 still counts as one cell.
    core::Bitmap strip = tabs.Bitmap.converted(core::PixelFormat::Bgr24);
    core::PieceSource source{strip.ref(), tabs.Margins, false, tabs.Tile == 1, std::max(1, tabs.Frame), frame};
    return core::buildPieceBitmap(source, width, height);
}

// The picture property `name` of the control: a TPicture or a TBitmap; null without one.
toolkit::TBitmap* pictureOf(toolkit::TObject* control, std::string_view name)
{
    // A TPicture property is tried first. When it holds no graphic, an empty TBitmap is set into
    // it so that Bitmap() gives an object AssignPictures can fill. Otherwise the property is
    // looked up as a TBitmap, and the result is null when it is neither type.
    if (auto* picture = static_cast<toolkit::TPicture*>(
            TSkinControl::GetObjectPropOf(control, name, &toolkit::TPicture::StaticClass()))) {
        toolkit::TBitmap empty;
        if (!picture->Graphic()) picture->SetGraphic(&empty);
        return picture->Bitmap();
    }
    return static_cast<toolkit::TBitmap*>(TSkinControl::GetObjectPropOf(control, name, &toolkit::TBitmap::StaticClass()));
}

// A TPicture property loses its graphic, and a TBitmap property is shrunk to 0 x 0. Either way the
// control is left with nothing to stretch.
void clearPicture(toolkit::TObject* control, std::string_view name)
{
    if (auto* picture = static_cast<toolkit::TPicture*>(
            TSkinControl::GetObjectPropOf(control, name, &toolkit::TPicture::StaticClass())))
        picture->SetGraphic(nullptr);
    else if (toolkit::TBitmap* bitmap = pictureOf(control, name))
        bitmap->SetSize(0, 0);
}

}  // namespace

// --- TSkinAdvPage ------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinAdvPage::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinAdvPage", &TSkinControl::StaticClass());
    return info;
}

TSkinAdvPage::TSkinAdvPage(toolkit::TComponent* owner) : TSkinControl(owner) {}

void TSkinAdvPage::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    // A second SkinInit does nothing, so the pictures and the scroller are set up only once. A new
    // skin arrives through SkinChange instead.
    if (FInitialized) return;
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    AssignPictures();
    SkinScroller();
}

void TSkinAdvPage::SkinChange()
{
    // Both pictures are rebuilt from the new skin's Tabs strip before the base class handles the
    // change.
    AssignPictures();
    TSkinControl::SkinChange();
}

void TSkinAdvPage::Unskin()
{
    // Nothing is undone for an object that is not active. After the base unskin, the pictures are
    // emptied only while the window exists and a control is attached. The control then repaints
    // with its own look.
    if (!FActive) return;
    TSkinControl::Unskin();
    if (FState == stWindowGone || !FControl) return;
    clearPicture(FControl, "TabBackGround");
    clearPicture(FControl, "TabBackGroundActive");
    FControl->Invalidate();
}

void TSkinAdvPage::AssignPictures()
{
    const core::TDataSkinBorder* tabs = tabsOf(FSkinData);
    // With no Tabs strip or no control, the control keeps whatever pictures it had.
    if (!tabs || !FControl) return;
    const char* names[] = {"TabBackGround", "TabBackGroundActive"};
    // frame - 1 maps the loop's two cells onto the two names. For example, tfFocused (cell 2)
    // fills TabBackGroundActive and tfNormal (cell 1) fills TabBackGround.
    for (int frame = tfNormal; frame <= tfFocused; ++frame) {
        toolkit::TBitmap* target = pictureOf(FControl, names[frame - 1]);
        core::Bitmap picture = tabPicture(*tabs, frame, kAdvTabWidth, kAdvTabHeight);
        // A missing property or an empty piece picture skips that one frame; the other frame is
        // still assigned.
        if (!target || picture.empty()) continue;
        target->Assign(picture.ref());
        // For a skin marked Trans, fuchsia pixels of the picture are made transparent, so the
        // control's own background shows through.
        if (tabs->Trans == 1) {
            target->SetTransparentColor(toolkit::clFuchsia);
            target->SetTransparent(true);
        }
    }
    // One invalidate after both pictures, so the control repaints once with the full set.
    FControl->Invalidate();
}

void TSkinAdvPage::AfterDefault(toolkit::TMessage& message)
{
    // The scroller comes only once the tabs no longer fit: it is looked for at every paint.
    if (message.Msg == WM_PAINT) SkinScroller();
    TSkinControl::AfterDefault(message);
}

void TSkinAdvPage::SkinScroller()
{
    // Returns at once while FUpDown is set, so a paint costs nothing once the scroller is found.
    // It also returns without a handle or when inactive. At most one TSkinUpDown exists at a time.
    if (FUpDown || !FHandle || !FActive) return;
    // Only the first direct child of the up-down class is taken.
    HWND scroller = FindWindowExW(FHandle, nullptr, L"msctls_updown32", nullptr);
    if (!scroller) return;
    // Listed by the window object, which frees it; owned here it would be freed twice when the
    // window object frees all it lists.
    FUpDown = new TSkinUpDown(nullptr);
    // The up-down can be freed elsewhere; FreeNotification makes Notification run then, so FUpDown
    // never keeps a freed pointer.
    FUpDown->FreeNotification(this);
    FUpDown->SkinInitHandle(scroller, FSkinData, FCanvas, FForm);
}

void TSkinAdvPage::Notification(toolkit::TComponent* component, toolkit::TOperation operation)
{
    TSkinControl::Notification(component, operation);
    // Clearing FUpDown lets the next paint attach a fresh up-down if the scroller is still there.
    if (operation == toolkit::opRemove && component == FUpDown) FUpDown = nullptr;
}

// --- TSkinTab31 --------------------------------------------------------------------------------

namespace {

constexpr int kTabStart = 4;      // the first tab's distance from the left edge
constexpr int kTabTextMargin = 9;  // on either side of a name
// Example: in a client area 24 pixels high, tabs span rows 0 to 21, and the chosen tab in
// DrawControl spans 0 to 24.
constexpr int kTabDepth = 3;      // the chosen tab reaches this much further down

// The control's own font when it publishes one, else the window's.
HFONT tabFont(toolkit::TControl* control, HWND window)
{
    // WM_GETFONT gives null for a window using the system font; SelectObject with null then leaves
    // the DC's font unchanged.
    if (auto* font = static_cast<toolkit::TFont*>(TSkinControl::GetObjectPropOf(control, "Font", &toolkit::TFont::StaticClass())))
        return font->Handle();
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

std::vector<std::wstring> tabNames(toolkit::TObject* control)
{
    // Gives an empty list when the control has no Tabs string list, so TabRects and DrawControl
    // then lay out no tabs.
    std::vector<std::wstring> names;
    auto* list = static_cast<toolkit::TStrings*>(
        TSkinControl::GetObjectPropOf(control, "Tabs", &toolkit::TStrings::StaticClass()));
    if (!list) return names;
    for (int i = 0; i < list->Count(); ++i) names.push_back(toolkit::toWide(list->Strings(i)));
    return names;
}

}  // namespace

const toolkit::TClassInfo& TSkinTab31::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinTab31", &TSkinControl::StaticClass());
    return info;
}

// Each name is measured with the same font DrawControl selects, and the tabs are packed from x =
// 4. For example, names 30 and 40 pixels wide give [4,52) and [52,110). The bottom is clamped at 0
// when the window is under 3 pixels high.
std::vector<RECT> TSkinTab31::TabRects(HDC dc)
{
    std::vector<RECT> rects;
    RECT client{};
    GetClientRect(FHandle, &client);
    HGDIOBJ oldFont = SelectObject(dc, tabFont(FControl, FHandle));
    int x = kTabStart;
    for (const std::wstring& name : tabNames(FControl)) {
        SIZE size{};
        GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
        const int width = size.cx + 2 * kTabTextMargin;
        rects.push_back(RECT{x, 0, x + width, std::max<LONG>(client.bottom - kTabDepth, 0)});
        x += width;
    }
    // The old font is put back so the caller's DC is left as it was given.
    SelectObject(dc, oldFont);
    return rects;
}

bool TSkinTab31::BeforeDefault(toolkit::TMessage& message)
{
    // A message the base class has taken is not looked at here.
    if (!TSkinControl::BeforeDefault(message)) return false;
    switch (message.Msg) {
    case WM_PAINT:
        PaintMessage(message);
        return false;
    case WM_ERASEBKGND:
        // A result of 1 reports the background as erased; DrawControl fills the whole rectangle
        // itself.
        message.Result = 1;
        return false;
    case WM_LBUTTONDOWN: {
        HDC dc = GetDC(FHandle);
        const std::vector<RECT> rects = TabRects(dc);
        ReleaseDC(FHandle, dc);
        // Mouse coordinates are signed 16-bit values; the short casts keep positions left of or
        // above the window negative.
        const POINT p{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        // The first tab containing the point wins. A click beside or below every tab changes
        // nothing, but the message is still kept from the control.
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (PtInRect(&rects[i], p)) {
                // TabIndex is set through its property text as a decimal number.
                SetPropText(FControl, "TabIndex", std::to_wstring(i));
                RedrawControl();
                break;
            }
        return false;
    }
    default:
        return true;
    }
}

void TSkinTab31::DrawControl(HDC dc, const RECT& rect)
{
    // The whole area gets the face colour first, so space right of the last tab and under the tabs
    // is covered.
    FillSkinColor(dc, rect);
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    const core::TDataSkinBorder* tabs = tabsOf(FSkinData);
    const std::vector<std::wstring> names = tabNames(FControl);
    const std::vector<RECT> rects = TabRects(dc);
    // A TabIndex matching no tab, such as -1, leaves every tab drawn as not chosen.
    const int chosen = GetIntProp(FControl, "TabIndex");
    HGDIOBJ oldFont = SelectObject(dc, tabFont(FControl, FHandle));
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const bool active = static_cast<int>(i) == chosen;
        RECT r = rects[i];
        OffsetRect(&r, rect.left, rect.top);
        if (active) r.bottom += kTabDepth;
        if (tabs) {
            // Drawn for tabs on top: turned upside down, the picture hangs from the edge.
            core::Margins m = tabs->Margins;
            core::Bitmap strip = tabs->Bitmap.converted(core::PixelFormat::Bgr24);
            core::FlipBitmap(strip);
            core::PieceSource source{strip.ref(), {m.left, m.bottom, m.right, m.top}, false, tabs->Tile == 1,
                                     std::max(1, tabs->Frame), active ? tfFocused : tfNormal};
            core::Bitmap face = core::buildPieceBitmap(source, r.right - r.left, r.bottom - r.top);
            if (!face.empty()) {
                // Keyed drawing for transparent skins; otherwise the face is copied opaquely
                // through a TBitmap's canvas.
                if (tabs->Trans == 1)
                    DrawKeyed(dc, face.ref(), r.left, r.top, true);
                else {
                    toolkit::TBitmap opaque;
                    opaque.Assign(face.ref());
                    BitBlt(dc, r.left, r.top, face.width(), face.height(), opaque.Canvas()->Handle(), 0, 0, SRCCOPY);
                }
            }
            // The chosen tab takes MouseOverColour2 and the others NormalColour2.
            SetTextColor(dc, toolkit::ColorToRGB(static_cast<toolkit::TColor>(active ? tabs->MouseOverColour2 : tabs->NormalColour2)));
        } else {
            // The top edge is left out because the tab hangs from the window's top edge.
            DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_RIGHT | BF_BOTTOM);
            SetTextColor(dc, toolkit::ColorToRGB(SkinTextColor()));
        }
        // A disabled window greys every name, whatever colour the skin or the fallback chose.
        if (!FEnabled) SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextW(dc, names[i].c_str(), static_cast<int>(names[i].size()), &r,
                  BiDiFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
    }
    SelectObject(dc, oldFont);
}

}  // namespace skinengine
