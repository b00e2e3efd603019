// TSkinButton: the face frame by state, the mouse and space-key behaviour, the caption drawer.
#include "skinengine/controls/buttons.h"

#include <cctype>

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/gdi.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

std::string lowerClassName(HWND window)
{
    wchar_t name[101] = {};
    GetClassNameW(window, name, 101);
    std::string result;
    for (const wchar_t* p = name; *p; ++p) result += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return result;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

const toolkit::TClassInfo& TSkinButton::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinButton", &TSkinControl::StaticClass());
    return info;
}

TSkinButton::TSkinButton(toolkit::TComponent* owner) : TSkinControl(owner), FBitmap(std::make_unique<toolkit::TBitmap>()) {}

void TSkinButton::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    FVariant = 0;
    if (FControl) {
        // Buttons of these libraries take the press themselves: no forwarded mouse-down.
        std::string name = FControl->ClassName();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (startsWith(name, "trz") || startsWith(name, "tel")) FVariant = 1;
        FTransparent = FControl->Tag() == kTransparentTag;
    }
    if (FSkinData && FSkinData->Options().Contains(xoTransparent)) FTransparent = true;
}

bool TSkinButton::BeforeDefault(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT:
        PaintMessage(m);
        return false;
    case WM_ERASEBKGND:
        m.Result = 1;
        return false;
    case WM_TIMER:
        KillTimer(FHandle, 1);
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != FHandle) SetFocus(FHandle);
        FMouseState |= msPressed;
        PaintControl(nullptr);
        if (FVariant == 0 && FControl) ForwardMouseDown(m);
        return false;
    default:
        return TSkinControl::BeforeDefault(m);
    }
}

void TSkinButton::AfterDefault(TMessage& m)
{
    switch (m.Msg) {
    case WM_SETTEXT:
        PaintControl(nullptr);
        return;
    case WM_KEYDOWN:
        if (m.WParam == VK_SPACE) {
            FMouseState |= msPressed;
            RedrawControl();
        }
        return;
    case WM_KEYUP:
        // The native button raises the click for the space key itself.
        if (m.WParam == VK_SPACE) {
            FMouseState &= static_cast<std::uint8_t>(~msPressed);
            RedrawControl();
        }
        return;
    case WM_MOUSEMOVE:
        if (FEnabled && !(FMouseState & msHot)) {
            FMouseState |= msHot;
            RedrawControl();
        }
        RequestMouseLeave(FHandle);
        return;
    case WM_LBUTTONUP:
        if (FMouseState & msPressed) {
            FMouseState &= static_cast<std::uint8_t>(~msPressed);
            RedrawControl();
            Click();
        }
        return;
    case WM_MOUSELEAVE:
        // Leaving while pressed cancels the press: no click follows.
        FMouseState &= static_cast<std::uint8_t>(~(msHot | msPressed));
        RedrawControl();
        return;
    case toolkit::CM_DIALOGKEY:
    case toolkit::CM_FOCUSCHANGED:
        RedrawControl();
        return;
    default:
        TSkinControl::AfterDefault(m);
        return;
    }
}

void TSkinButton::Click()
{
    if (FControl) {
        FControl->Click();
        return;
    }
    HWND parent = GetParent(FHandle);
    if (!parent) return;
    // A toolkit button met as a bare window is found by its handle alone: its id means nothing.
    WPARAM id = lowerClassName(FHandle) == "tbutton" ? 0 : static_cast<WPARAM>(GetDlgCtrlID(FHandle));
    PostMessageW(parent, WM_COMMAND, id, reinterpret_cast<LPARAM>(FHandle));
}

int TSkinButton::FaceFrame(bool isDefault) const
{
    if (!FEnabled) return bfDisabled;
    if (FMouseState & msPressed) return bfPressed;
    if (FMouseState & msHot) return bfHot;
    if (FFocused || isDefault) return bfFocused;
    return bfNormal;
}

std::wstring TSkinButton::CaptionText()
{
    if (FControl) return GetTextProp(FControl, "Caption");
    int length = GetWindowTextLengthW(FHandle);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(FHandle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, std::min(copied, length))));
    return text;
}

toolkit::TColor TSkinButton::CaptionColor(int index, toolkit::TColor base) const
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    toolkit::TColor colour = base;
    if (buttons) {
        if (buttons->HasNormalColour2) colour = static_cast<toolkit::TColor>(buttons->NormalColour2);
        if (buttons->HasMouseOverColour2 && index == bfHot) colour = static_cast<toolkit::TColor>(buttons->MouseOverColour2);
        if (buttons->HasPressedColour2 && index == bfPressed) colour = static_cast<toolkit::TColor>(buttons->PressedColour2);
    }
    if (index == bfDisabled) colour = toolkit::clBtnShadow;
    return colour;
}

HDC TSkinButton::PrepareFace(const RECT& rect, int index)
{
    RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    FBitmap->SetSize(local.right, local.bottom);
    HDC dc = FBitmap->Canvas()->Handle();
    if (FTransparent)
        PaintParentBackground(dc);
    else
        FillSkinColor(dc, local);
    DrawElement(dc, local, kButtonFrames, index, FSkinData->Buttons.get());
    return dc;
}

void TSkinButton::DrawControl(HDC dc, const RECT& rect)
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    if (!buttons || buttons->Bitmap.empty() || rect.right <= rect.left || rect.bottom <= rect.top) return;
    FFocused = GetFocus() == FHandle;
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    int index = FaceFrame(PropIsTrue(FControl, "Default"));
    std::wstring caption = CaptionText();

    HDC face = PrepareFace(rect, index);
    RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    HFONT font = nullptr;
    toolkit::TColor colour;
    if (FControl) {
        auto* controlFont = static_cast<toolkit::TFont*>(GetObjectPropOf(FControl, "Font", &toolkit::TFont::StaticClass()));
        font = controlFont ? controlFont->Handle() : nullptr;
        colour = CaptionColor(index, controlFont ? controlFont->Color() : SkinTextColor());
    } else {
        font = reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0));
        colour = CaptionColor(index, SkinTextColor());
    }
    {
        toolkit::SelectGuard selectFont(face, font);
        COLORREF previous = SetTextColor(face, toolkit::ColorToRGB(colour));
        DrawButtonCaption(face, local, DT_CENTER, caption);
        SetTextColor(face, previous);
    }
    BitBlt(dc, rect.left, rect.top, local.right, local.bottom, face, 0, 0, SRCCOPY);
}

void TSkinButton::DrawButtonCaption(HDC dc, const RECT& rect, UINT alignment, const std::wstring& text)
{
    FCaption = text;
    std::size_t split = FCaption.find(L"||");
    if (split != std::wstring::npos) FCaption.replace(split, 2, L"\r\n");
    // Two pixels of the face stay clear of text on every side.
    RECT area = rect;
    InflateRect(&area, -2, -2);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT measured = area;
    DrawSkinText(dc, FCaption, measured, alignment | DT_EXPANDTABS | DT_WORDBREAK | DT_CALCRECT | DT_NOCLIP);
    OffsetRect(&measured, -measured.left, -measured.top);
    UINT format = BiDiFormat(alignment | DT_EXPANDTABS | DT_WORDBREAK);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // One pixel above the middle: the face's lower edge is its shadow.
    const int down = (height - measured.bottom) / 2 - 1;
    if (alignment & DT_CENTER) {
        OffsetRect(&measured, rect.left + (width - measured.right) / 2, rect.top + down);
    } else {
        OffsetRect(&measured, 0, rect.top + down);
        measured.left = rect.left;
        measured.right = rect.right;
    }
    DrawSkinText(dc, FCaption, measured, format);
    SetBkMode(dc, oldMode);
    if (FFocused && !(FSkinData && FSkinData->Options().Contains(xoNoFocusRect))) {
        InflateRect(&measured, 2, 2);
        DrawFocusRect(dc, &measured);
    }
}

}  // namespace skinengine
