// The skinned menu bar: building the buttons from the window's menu, laying them out, drawing
// the bar and repainting one button.
#include "skinengine/ver_oruz_menu.h"

#include <algorithm>
#include <cwctype>

#include "core/image/blit.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/menu_item_paint.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/bitmap.h"
#include "toolkit/gdi.h"
#include "toolkit/scope_exit.h"

namespace skinengine {

namespace {

// Room around a caption: five pixels on either side.
constexpr int kCaptionPadding = 10;
// The first button starts this far inside the bar picture's fixed left end (right end, twice as
// far, for a right-to-left bar); where the strip is narrower than that, this far from its edge.
constexpr int kStartAfterLeftEnd = 4;
constexpr int kStartAfterRightEnd = 8;
constexpr int kNarrowStart = 12;
// Start without a bar picture.
constexpr int kPlainStart = 6;
// A right-to-left bar keeps this gap to a maximised MDI child's buttons on it.
constexpr int kChildButtonsGap = 5;
// Frames of the bar picture: active above inactive.
constexpr int kBarFrames = 2;
// Visibility of the caption buttons of a maximised MDI child, which sit on the bar.
constexpr int kOnMenuBar = 100;

// Resolves a skin colour against the Windows system colours and keeps only the low 24 bits, the
// red, green and blue bytes of a COLORREF, so no higher bits of the resolved value reach GDI.
COLORREF colourRef(core::Colour colour) { return core::resolveColour(colour, windowsSystemColours()) & 0xFFFFFF; }

// Gives the skin's menu-bar element only while a skin is in use and the element has pixels; null
// sends Draw to the plain colour fill and startOffset to kPlainStart.
const core::TDataSkinObject* barPicture(const TSkinData* skin)
{
    if (!skin || skin->NoSkin || !skin->MenuBarElement || skin->MenuBarElement->Bitmap.empty()) return nullptr;
    return skin->MenuBarElement.get();
}

bool isWindowsNt4OrOlder()
{
    // GetVersion holds the major version in its lowest byte and the minor in the next; the test is
    // true for an NT system below major 5, or for any system reporting 4.0.
    DWORD version = GetVersion();
    const int major = static_cast<int>(version & 0xFF);
    const int minor = static_cast<int>((version >> 8) & 0xFF);
    return (IsWindowsNT() && major < 5) || (major == 4 && minor == 0);
}

}  // namespace

// Checks each '&' with the character after it: "&&" is a literal ampersand and is skipped whole,
// so "Save && E&xit" gives 'x'; a trailing '&' has no partner, and a caption with no single '&'
// gives 0.
wchar_t AcceleratorOf(const std::wstring& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] == L'&') {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

// --- TMenuBtn -----------------------------------------------------------------------------------

void TMenuBtn::Paint()
{
    TVerOruzForm* form = Form;
    // The saved bar background comes from Draw; before the first Draw, BarBitmap is empty and
    // nothing is painted.
    if (!form || !Bar || Bar->BarBitmap.empty() || !IsWindow(form->Window)) return;
    if (form->State != wsActive && form->State != wsReskinning) return;
    const int w = Rect.right - Rect.left;
    const int h = Rect.bottom - Rect.top;
    if (w <= 0 || h <= 0) return;
    try {
        toolkit::TBitmap cell(w, h);
        // The bar's background under the button, in bar coordinates.
        const int x = Rect.left - Bar->BarRect.left;
        const int y = Rect.top - Bar->BarRect.top;
        core::copyPixels(core::subView(Bar->BarBitmap.ref(), core::Rect{x, y, x + w, y + h}), cell.Ref(), 0, 0);
        HDC dc = cell.Canvas()->Handle();
        // Pressed and hot both get a one-pixel frame; any other state repaints only background and
        // caption, which wipes out an earlier frame.
        if (State == nsPressed || State == nsHot) {
            core::Colour light = SkinData ? SkinData->Colours[core::ColourSlot::ButtonHilight] : core::systemColourRef(COLOR_BTNHIGHLIGHT);
            toolkit::GdiObject brush(CreateSolidBrush(colourRef(light)));
            RECT frame{0, 0, w, h};
            FrameRect(dc, &frame, static_cast<HBRUSH>(brush.get()));
        }
        Bar->DrawCaption(dc, *this, RECT{0, 0, w, h});
        // Flushes GDI's batched drawing on the cell before its DC becomes the source of the
        // BitBlt.
        GdiFlush();
        toolkit::WindowDc window(form->Window, true);
        // Rect is in window coordinates, so it is also the destination position on the window DC.
        if (window.get()) BitBlt(window.get(), Rect.left, Rect.top, w, h, dc, 0, 0, SRCCOPY);
    } catch (...) {
        // a button that cannot be painted keeps its last picture
    }
}

// --- TVerOruzMenu -------------------------------------------------------------------------------

const toolkit::TClassInfo& TVerOruzMenu::StaticClass()
{
    // A function-local static: built once, on the first call.
    static const toolkit::TClassInfo info = toolkit::TClassInfo("TVerOruzMenu", &TComponent::StaticClass());
    return info;
}

TVerOruzMenu::TVerOruzMenu(TVerOruzForm* form, TSkinData* skinData) : TComponent(form), SkinData(skinData), Form(form) {}

TMenuBtn* TVerOruzMenu::Button(int index) const
{
    if (index < 0 || index >= static_cast<int>(MenuButtons.size())) return nullptr;
    return MenuButtons[static_cast<std::size_t>(index)].get();
}

bool TVerOruzMenu::rightToLeft() const
{
    // The form's menu, when known, decides the direction; otherwise the form's RightToLeft flag
    // does.
    if (Menu) return Menu->IsRightToLeft();
    return Form && Form->RightToLeft;
}

void TVerOruzMenu::Build()
{
    if (!Form) return;
    // A menu still on the window replaces the kept handle; after the SetMenu below it is off the
    // window, so a second Build keeps the first handle.
    if (HMENU menu = GetMenu(Form->Window)) MenuHandle = menu;
    if (!MenuHandle) return;
    if (Form->Form) Menu = Form->Form->Menu();
    // Buttons come straight from the form's items only with a form menu on a system
    // isWindowsNt4OrOlder reports; otherwise they come from the handle, with every matching form
    // item overriding (onlyEmptyTexts false).
    if (!Menu || !isWindowsNt4OrOlder()) {
        buildFromHandle(false);
    } else {
        // The older systems: one button per item of the form's menu.
        Form->HotObject = nullptr;
        MenuButtons.clear();
        toolkit::TMenuItem* root = Menu->Items();
        for (int i = 0; i < root->Count(); ++i) {
            toolkit::TMenuItem* item = root->Items(i);
            auto button = std::make_unique<TMenuBtn>(Form, SkinData, this);
            button->Index = i;
            button->Item = item;
            button->Visible = item->Visible() ? 1 : 0;
            button->ItemEnabled = item->Enabled() ? 1 : 0;
            button->Command = item->Command();
            button->Caption = item->Caption();
            // A submenu is taken only when the item has children; an item without them becomes a
            // button with just a command.
            button->SubMenu = item->Count() > 0 ? item->Handle() : nullptr;
            MenuButtons.push_back(std::move(button));
        }
        ButtonCount = static_cast<int>(MenuButtons.size());
    }
    // With the menu off the window the system no longer draws its own bar; MenuHandle keeps it for
    // Rebuild.
    if (GetMenu(Form->Window)) SetMenu(Form->Window, nullptr);
}

void TVerOruzMenu::Rebuild()
{
    if (!Form) return;
    if (Form->Form) Menu = Form->Form->Menu();
    // True: the handle's own texts win, and a form item is used only where the text came back
    // empty.
    buildFromHandle(true);
    Layout();
}

void TVerOruzMenu::buildFromHandle(bool onlyEmptyTexts)
{
    // The hot object may be one of the buttons about to go.
    if (dynamic_cast<TMenuBtn*>(Form->HotObject)) Form->HotObject = nullptr;
    MenuButtons.clear();
    // A handle that is no longer a menu, or a failing count of -1, leaves the bar with no buttons.
    ButtonCount = IsMenu(MenuHandle) ? std::max(0, GetMenuItemCount(MenuHandle)) : 0;
    for (int i = 0; i < ButtonCount; ++i) {
        wchar_t text[81] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        // A buffer size of 80 lets the system copy at most 79 characters and a terminator; the
        // zeroed array keeps the caption empty when the item has no string.
        info.cch = 80;
        auto button = std::make_unique<TMenuBtn>(Form, SkinData, this);
        button->Index = i;
        // If the call fails none of these fields are set: Command stays 0, and the search below
        // then looks up command 0.
        if (GetMenuItemInfoW(MenuHandle, static_cast<UINT>(i), TRUE, &info)) {
            button->SubMenu = info.hSubMenu;
            // Either grey flag counts as disabled.
            button->ItemEnabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) ? 0 : 1;
            button->Visible = 1;
            button->Command = info.wID;
            button->Caption = text;
        }
        // The lookup is by command id; with onlyEmptyTexts false every button with a matching item
        // takes its caption, state, command and submenu, with true only a button whose text is
        // empty.
        toolkit::TMenuItem* item = Menu ? Menu->FindItem(button->Command, toolkit::fkCommand) : nullptr;
        if (item && (!onlyEmptyTexts || button->Caption.empty())) {
            button->Item = item;
            button->Caption = item->Caption();
            button->ItemEnabled = item->Enabled() ? 1 : 0;
            button->Command = item->Command();
            button->SubMenu = item->Count() > 0 ? item->Handle() : nullptr;
        }
        MenuButtons.push_back(std::move(button));
    }
}

// Worked values: a left-to-right picture with LeftWidth 20 starts at 24, a right-to-left one with
// RightWidth 20 at 28, and a strip 15 wide, narrower than 24, starts at 12.
int TVerOruzMenu::startOffset(int width) const
{
    const core::TDataSkinObject* picture = barPicture(SkinData);
    if (!picture) return kPlainStart;
    int start = rightToLeft() ? picture->Margins.RightWidth + kStartAfterRightEnd
                              : picture->Margins.LeftWidth + kStartAfterLeftEnd;
    if (width < start) start = kNarrowStart;
    return start;
}

RECT TVerOruzMenu::StripRect() const
{
    RECT window{};
    if (Form) GetWindowRect(Form->Window, &window);
    const int w = window.right - window.left;
    // For a window 400 wide with 4-pixel borders the strip runs from x 4 to 396, between the
    // title's bottom and MenuBarHeight below it.
    return RECT{Form->BorderLeft, Form->TitleHeight, w - Form->BorderRight, Form->TitleHeight + Form->MenuBarHeight};
}

void TVerOruzMenu::place(HDC dc, POINT origin, int width, int height)
{
    // Measures in the same menu font DrawCaption draws with, so the widths match the drawn text.
    toolkit::SelectGuard font(dc, ScreenMenuFont());
    int a = startOffset(width);
    const bool rtl = rightToLeft();
    // Here `a` counts from the strip's right edge: a child button at left 350, in a strip at
    // origin 4 and 392 wide, gives 4+392-350+5 = 51, so the first button ends at 345, five pixels
    // short of it.
    if (rtl && Form && Form->MdiRole == mrMdiFrame) {
        // A maximised MDI child's buttons sit at the bar's right end: start left of them.
        TSkinManage* tracker = SkinManager();
        if (tracker && tracker->MdiMaximized) {
            for (const auto& caption : Form->CaptionButtons) {
                const core::TDataSkinSysButton* element = caption->Element();
                if (!element || element->Visibility != kOnMenuBar || !caption->Visible || !caption->HasImage()) continue;
                a = std::max<int>(a, origin.x + width - caption->Rect.left + kChildButtonsGap);
            }
        }
    }
    for (const auto& button : MenuButtons) {
        if (!button->Visible) {
            // An empty rectangle means Draw's width test skips the button too and it keeps no old
            // position.
            button->Rect = RECT{};
            continue;
        }
        RECT measure{0, 0, 0, 0};
        DrawSkinText(dc, button->Caption, measure, DT_CALCRECT | DT_NOCLIP);
        int w = measure.right - measure.left;
        // Padding is added only for visible text: 28 pixels of text make a 38-pixel button, an
        // empty caption takes no room.
        if (w > 0) w += kCaptionPadding;
        // For right-to-left, with width 392, a 12 and w 38, the first button spans 342 to 380 from
        // the strip's left; each following button lies further left.
        const int left = rtl ? width - a - w : a;
        // The bottom is height - 1, so buttons end one pixel above the strip's bottom.
        button->Rect = RECT{origin.x + left, origin.y, origin.x + left + w, origin.y + height - 1};
        a += w;
    }
}

void TVerOruzMenu::Layout()
{
    if (!Form) return;
    RECT strip = StripRect();
    toolkit::WindowDc screen;
    // Only measures text and sets rectangles; nothing is drawn.
    place(screen.get(), POINT{strip.left, strip.top}, strip.right - strip.left, strip.bottom - strip.top);
}

void TVerOruzMenu::DrawCaption(HDC dc, const TMenuBtn& button, const RECT& rect) const
{
    toolkit::SelectGuard font(dc, ScreenMenuFont());
    SetBkMode(dc, TRANSPARENT);
    // Disabled captions in the system's button shadow, whatever the skin.
    core::Colour colour = !button.ItemEnabled ? core::systemColourRef(COLOR_BTNSHADOW)
                          : SkinData          ? SkinData->Colours[core::ColourSlot::MenuBarText]
                                              : core::systemColourRef(COLOR_MENUTEXT);
    SetTextColor(dc, colourRef(colour));
    RECT measure = rect;
    // This call only measures, into a copy, since DT_CALCRECT draws nothing; the measured width
    // and height go to CentredIn, and the second call draws into the rectangle it returns.
    DrawSkinText(dc, button.Caption, measure, DT_CENTER | DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
    const int tw = measure.right - measure.left;
    const int th = measure.bottom - measure.top;
    RECT centred = CentredIn(rect, tw, th);
    DrawSkinText(dc, button.Caption, centred, DT_CENTER | DT_EXPANDTABS | DT_SINGLELINE);
}

void TVerOruzMenu::Draw(HDC dc, const RECT& strip)
{
    const int W = strip.right - strip.left;
    const int H = strip.bottom - strip.top;
    if (!dc || !Form || W <= 0 || H <= 0) return;
    // Drawing stays 1 for the whole call; the ScopeExit clears it on every return, including an
    // exception.
    Drawing = 1;
    toolkit::ScopeExit done([this] { Drawing = 0; });

    toolkit::TBitmap bar(W, H);
    if (const core::TDataSkinObject* picture = barPicture(SkinData)) {
        core::ElementFrame frame;
        frame.frames = kBarFrames;
        // Frame 1 is the active picture, frame 2 the inactive one stacked below it.
        frame.frame = Form->Active ? 1 : 2;
        frame.stacked = true;
        // Tile 1: a nine-slice with a stretched centre; otherwise fixed ends and a tiled middle.
        core::Margins ends{picture->Margins.LeftWidth, 0, picture->Margins.RightWidth, 0};
        // The ends have only left and right widths, so the picture is cut into fixed ends and a
        // tiled middle across the bar's full height.
        if (picture->Tile != 1) {
            frame.tiledCentre = true;
            frame.margins = &ends;
        }
        core::Bitmap piece = core::elementPiece(*picture, W, H, frame);
        if (!piece.empty()) core::copyPixels(piece.ref(), bar.Ref(), 0, 0);
    } else {
        core::fillRect(bar.Ref(), core::Rect{0, 0, W, H},
                       core::resolveColour(SkinData ? SkinData->Colours[core::ColourSlot::Menubar]
                                                    : core::systemColourRef(COLOR_MENUBAR),
                                           windowsSystemColours()));
    }
    // Saved before any caption is drawn, so TMenuBtn::Paint can copy the bare background under a
    // single button.
    BarRect = strip;
    BarBitmap = core::copyOf(bar.Ref());

    HDC buffer = bar.Canvas()->Handle();
    // Lays out again on the buffer, so the rectangles match this strip even if the window has
    // changed size since Layout.
    place(buffer, POINT{strip.left, strip.top}, W, H);
    for (const auto& button : MenuButtons) {
        if (!button->Visible || button->Rect.right <= button->Rect.left) continue;
        RECT local = button->Rect;
        OffsetRect(&local, -strip.left, -strip.top);
        DrawCaption(buffer, *button, local);
    }

    // A maximised MDI child shows its minimise, restore and close buttons on the frame's bar.
    TSkinManage* tracker = SkinManager();
    if (Form->MdiRole == mrMdiFrame && tracker) {
        BOOL maximized = FALSE;
        // WM_MDIGETACTIVE returns the active child and writes through lParam whether it is
        // maximised; without an MDI client there is no child.
        HWND child = Form->MdiClient ? reinterpret_cast<HWND>(SendMessageW(Form->MdiClient, WM_MDIGETACTIVE, 0,
                                                                           reinterpret_cast<LPARAM>(&maximized)))
                                     : nullptr;
        if (child && maximized) {
            // Setting the flag here lets place, on the next layout of a right-to-left bar, keep
            // the first button clear of the child's buttons.
            if (!tracker->MdiMaximized) tracker->SetMdiMaximized(true);
            GdiFlush();
            for (const auto& caption : Form->CaptionButtons) {
                const core::TDataSkinSysButton* element = caption->Element();
                if (!element || element->Visibility != kOnMenuBar || !caption->Visible || !caption->HasImage()) continue;
                const int cw = caption->CellWidth();
                // Only the first cell of the button's picture, cw by CellHeight from its top-left,
                // is copied, at the button's window position moved into bar coordinates.
                core::BitmapRef cell = core::subView(element->Bitmap.ref(), core::Rect{0, 0, cw, caption->CellHeight()});
                core::copyTransparent(cell, bar.Ref(), caption->Rect.left - strip.left, caption->Rect.top - strip.top);
            }
        }
    }
    GdiFlush();
    // The finished bar is copied to the window DC in one step, captions and child buttons
    // included.
    BitBlt(dc, strip.left, strip.top, W, H, buffer, 0, 0, SRCCOPY);
}

TMenuBtn* TVerOruzMenu::ButtonAt(POINT windowPoint) const
{
    for (const auto& button : MenuButtons)
        if (button->Visible && !button->Caption.empty() && button->Contains(windowPoint)) return button.get();
    return nullptr;
}

TMenuBtn* TVerOruzMenu::ButtonWithAccelerator(wchar_t key) const
{
    // Both sides go through towupper, so Alt with 'f' or 'F' finds "&File".
    const wchar_t wanted = static_cast<wchar_t>(std::towupper(key));
    for (const auto& button : MenuButtons) {
        if (!button->Visible || !button->ItemEnabled) continue;
        wchar_t accelerator = AcceleratorOf(button->Caption);
        if (accelerator && static_cast<wchar_t>(std::towupper(accelerator)) == wanted) return button.get();
    }
    return nullptr;
}

}  // namespace skinengine
