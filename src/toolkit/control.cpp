// TControl, TGraphicControl and TControlCanvas; mouse tracking shared by all controls.
#include "toolkit/controls.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "toolkit/hint_window.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

constexpr TIdentMapEntry kCursorIdents[] = {
    {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
    {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"}, {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"}, {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"}, {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"}, {crNo, "crNo"}, {crAppStart, "crAppStart"}, {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"}, {crSizeAll, "crSize"},
};
constexpr const char* kBiDiModeNames[] = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                          "bdRightToLeftReadingOnly"};
constexpr const char* kAlignNames[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};

// The control under the mouse and the windowless control that has the mouse captured through
// its parent's window. Cleared when the control goes away.
TControl* g_mouseControl = nullptr;
TControl* g_captureControl = nullptr;

// Canvases holding a DC they got for themselves (outside painting).
std::vector<TControlCanvas*>& openCanvases()
{
    // Never destroyed: windows still get messages while the program's last objects go.
    static auto* canvases = new std::vector<TControlCanvas*>;
    return *canvases;
}

}  // namespace

const TIdentMap CursorIdents{kCursorIdents};
const TEnumInfo BiDiModeInfo{"TBiDiMode", kBiDiModeNames};
const TEnumInfo AlignInfo{"TAlign", kAlignNames};

TShiftState KeysToShiftState(WPARAM keys)
{
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

TShiftState KeyboardStateToShiftState()
{
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

TControl* GetMouseControl() { return g_mouseControl; }

TControl* GetCaptureControl()
{
    TWinControl* captured = FindControl(GetCapture());
    if (captured && g_captureControl && g_captureControl->Parent() == captured) return g_captureControl;
    return captured;
}

void SetCaptureControl(TControl* control)
{
    g_captureControl = nullptr;
    ReleaseCapture();
    if (!control) return;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) {
        if (!control->Parent()) return;
        g_captureControl = control;
        windowed = control->Parent();
    }
    SetCapture(windowed->Handle());
}

// Sends CM_MOUSELEAVE to the control the mouse leaves and CM_MOUSEENTER to the one it enters,
// and asks the system for WM_MOUSELEAVE on the window now under the mouse.
void setMouseControl(TControl* control)
{
    if (control == g_mouseControl) return;
    TControl* old = g_mouseControl;
    g_mouseControl = control;
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    if (control && g_mouseControl == control) {
        control->Perform(CM_MOUSEENTER, 0, 0);
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (!windowed) windowed = control->Parent();
        if (windowed && windowed->HandleAllocated()) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, windowed->Handle(), 0};
            TrackMouseEvent(&track);
        }
    }
}

void forgetControl(TControl* control)
{
    if (g_mouseControl == control) g_mouseControl = nullptr;
    if (g_captureControl == control) {
        g_captureControl = nullptr;
        ReleaseCapture();
    }
}

// --- TControl -------------------------------------------------------------------------------

const TClassInfo& TControl::StaticClass()
{
    static const TPropInfo props[] = {
        PropInt<&TControl::Left, &TControl::SetLeft>("Left"),
        PropInt<&TControl::Top, &TControl::SetTop>("Top"),
        PropInt<&TControl::Width, &TControl::SetWidth>("Width"),
        PropInt<&TControl::Height, &TControl::SetHeight>("Height"),
        PropInt<&TControl::Cursor, &TControl::SetCursor>("Cursor", &CursorIdents),
        PropWStr<&TControl::Hint, &TControl::SetHint>("Hint"),
    };
    static const TClassInfo info = TClassInfo("TControl", &TComponent::StaticClass()).WithProps(props);
    return info;
}

std::vector<TPropInfo> TControl::Publishable(std::initializer_list<const char*> names)
{
    static const TPropInfo candidates[] = {
        PropEnum<&TControl::Align, &TControl::SetAlign>("Align", AlignInfo),
        PropEnum<&TControl::BiDiMode, &TControl::SetBiDiMode>("BiDiMode", BiDiModeInfo),
        PropWStr<&TControl::Caption, &TControl::SetCaption>("Caption"),
        PropInt<&TControl::ClientHeight, &TControl::SetClientHeight>("ClientHeight"),
        PropInt<&TControl::ClientWidth, &TControl::SetClientWidth>("ClientWidth"),
        PropInt<&TControl::Color, &TControl::SetColor>("Color", &ColorIdents),
        PropBool<&TControl::Enabled, &TControl::SetEnabled>("Enabled"),
        PropObj<&TControl::Font, &TControl::SetFont>("Font"),
        PropBool<&TControl::ParentBiDiMode, &TControl::SetParentBiDiMode>("ParentBiDiMode"),
        PropBool<&TControl::ParentColor, &TControl::SetParentColor>("ParentColor"),
        PropBool<&TControl::ParentFont, &TControl::SetParentFont>("ParentFont"),
        PropBool<&TControl::ParentShowHint, &TControl::SetParentShowHint>("ParentShowHint"),
        PropBool<&TControl::ShowHint, &TControl::SetShowHint>("ShowHint"),
        PropWStr<&TControl::Text, &TControl::SetText>("Text"),
        PropBool<&TControl::Visible, &TControl::SetVisible>("Visible"),
        PropEvent<&TControl::OnClick>("OnClick"),
        PropEvent<&TControl::OnDblClick>("OnDblClick"),
        PropEvent<&TControl::OnMouseDown>("OnMouseDown"),
        PropEvent<&TControl::OnMouseMove>("OnMouseMove"),
        PropEvent<&TControl::OnMouseUp>("OnMouseUp"),
        PropEvent<&TControl::OnResize>("OnResize"),
    };
    return pickProps(candidates, names);
}

std::vector<TPropInfo> pickProps(std::span<const TPropInfo> candidates, std::initializer_list<const char*> names)
{
    std::vector<TPropInfo> picked;
    for (const char* name : names) {
        auto it = std::find_if(candidates.begin(), candidates.end(), [name](const TPropInfo& p) { return sameText(p.Name, name); });
        // Asking for a property the class cannot publish is a mistake in the class's table.
        if (it == candidates.end()) throw EPropertyError(std::string("No publishable property ") + name);
        picked.push_back(*it);
    }
    return picked;
}

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>())
{
    FWindowProc = TWndMethod(this, &TControl::WndProc);
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FFont->OnChange = [this](TObject*) {
        FParentFont = false;
        Perform(CM_FONTCHANGED, 0, 0);
    };
}

void TControl::BeforeDestruction()
{
    Destroying();
    forgetControl(this);
    if (FParent) FParent->RemoveControl(this);
    TComponent::BeforeDestruction();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* value)
{
    if (auto* parent = dynamic_cast<TWinControl*>(value)) SetParent(parent);
}

TComponent* TControl::GetParentComponent() { return FParent; }

void TControl::setBoundsFields(int left, int top, int width, int height)
{
    FLeft = left;
    FTop = top;
    FWidth = width < 0 ? 0 : width;
    FHeight = height < 0 ? 0 : height;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    bool sized = width != FWidth || height != FHeight;
    InvalidateControl(FVisible, false);
    setBoundsFields(left, top, width, height);
    InvalidateControl(FVisible, false);
    if (FAlign != alNone) RequestAlign();
    if (sized) Resize();
}

RECT TControl::ClientRect() { return RECT{0, 0, FWidth, FHeight}; }

void TControl::SetClientWidth(int value)
{
    RECT client = ClientRect();
    SetWidth(FWidth - client.right + value);
}

void TControl::SetClientHeight(int value)
{
    RECT client = ClientRect();
    SetHeight(FHeight - client.bottom + value);
}

POINT TControl::ClientOrigin()
{
    if (!FParent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    POINT origin = FParent->ClientOrigin();
    return POINT{origin.x + FLeft, origin.y + FTop};
}

POINT TControl::ClientToScreen(POINT point)
{
    POINT origin = ClientOrigin();
    return POINT{point.x + origin.x, point.y + origin.y};
}

POINT TControl::ScreenToClient(POINT point)
{
    POINT origin = ClientOrigin();
    return POINT{point.x - origin.x, point.y - origin.y};
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign) return;
    FAlign = value;
    RequestAlign();
}

void TControl::RequestAlign()
{
    if (FParent) FParent->Realign();
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible) return;
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor value)
{
    // The parent's own colour set again keeps the control following its parent.
    if (value == FColor) return;
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor) return;
    FParentColor = value;
    if (value && FParent) parentColorChanged();
}

void TControl::parentColorChanged()
{
    if (!FParentColor || !FParent) return;
    if (FColor != FParent->Color()) {
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED, 0, 0);
    }
    FParentColor = true;
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent) parentFontChanged();
}

void TControl::parentFontChanged()
{
    if (!FParentFont || !FParent) return;
    FFont->Assign(FParent->Font());  // fires CM_FONTCHANGED through OnChange
    FParentFont = true;
}

void TControl::SetText(const std::wstring& value)
{
    if (GetText() == value) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
}

std::wstring TControl::GetText()
{
    auto length = static_cast<int>(Perform(WM_GETTEXTLENGTH, 0, 0));
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    auto copied = static_cast<int>(Perform(WM_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    return text;
}

void TControl::SetShowHint(bool value)
{
    FParentShowHint = false;
    if (value == FShowHint) return;
    FShowHint = value;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value)
{
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (value && FParent && FShowHint != FParent->ShowHint()) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
}

void TControl::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    FParentBiDiMode = false;
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool value)
{
    if (value == FParentBiDiMode) return;
    FParentBiDiMode = value;
    if (value && FParent && FBiDiMode != FParent->BiDiMode()) {
        FBiDiMode = FParent->BiDiMode();
        Perform(CM_BIDIMODECHANGED, 0, 0);
    }
}

bool TControl::MouseCapture() { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value)
{
    if (value == MouseCapture()) return;
    SetCaptureControl(value ? this : nullptr);
}

void TControl::SetName(const std::string& value)
{
    // A control whose caption is still its name follows a rename, as a freshly dropped control
    // does; not while a layout is read, which sets the caption itself.
    bool followName = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                      !(Owner() && Owner()->ComponentState().Contains(csLoading)) && GetText() == toWide(Name());
    TComponent::SetName(value);
    if (followName) SetText(toWide(value));
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (FParent) {
        if (FParentColor) parentColorChanged();
        if (FParentFont) parentFontChanged();
    }
}

void TControl::SetWindowProc(const TWndMethod& value)
{
    FWindowProc = value ? value : TWndMethod(this, &TControl::WndProc);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    FWindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    if ((message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) || message.Msg == CM_MOUSELEAVE)
        HintMouseMessage(this, message);
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FControlState.Include(csLButtonDown);
        break;
    case WM_LBUTTONUP:
        FControlState.Exclude(csLButtonDown);
        break;
    default:
        break;
    }
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN: WMMouseButton(message, mbLeft, true, false); return;
    case WM_LBUTTONDBLCLK: WMMouseButton(message, mbLeft, true, true); return;
    case WM_LBUTTONUP: WMMouseButton(message, mbLeft, false, false); return;
    case WM_RBUTTONDOWN: WMMouseButton(message, mbRight, true, false); return;
    case WM_RBUTTONDBLCLK: WMMouseButton(message, mbRight, true, true); return;
    case WM_RBUTTONUP: WMMouseButton(message, mbRight, false, false); return;
    case WM_MBUTTONDOWN: WMMouseButton(message, mbMiddle, true, false); return;
    case WM_MBUTTONDBLCLK: WMMouseButton(message, mbMiddle, true, true); return;
    case WM_MBUTTONUP: WMMouseButton(message, mbMiddle, false, false); return;
    case WM_MOUSEMOVE: WMMouseMove(message); return;
    case WM_CANCELMODE:
        if (GetCaptureControl() == this) SetCaptureControl(nullptr);
        break;
    case CM_VISIBLECHANGED:
        InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_BIDIMODECHANGED:
        Invalidate();
        return;
    case CM_PARENTCOLORCHANGED:
        parentColorChanged();
        return;
    case CM_PARENTFONTCHANGED:
        parentFontChanged();
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (FParentShowHint && FParent && FShowHint != FParent->ShowHint()) {
            FShowHint = FParent->ShowHint();
            Perform(CM_SHOWHINTCHANGED, 0, 0);
        }
        return;
    case CM_PARENTBIDIMODECHANGED:
        if (FParentBiDiMode && FParent && FBiDiMode != FParent->BiDiMode()) {
            FBiDiMode = FParent->BiDiMode();
            Perform(CM_BIDIMODECHANGED, 0, 0);
        }
        return;
    default:
        break;
    }
    TComponent::Dispatch(message);
}

void TControl::WMMouseButton(TMessage& message, TMouseButton button, bool down, bool isDouble)
{
    TComponent::Dispatch(message);  // the default behaviour first, as the classic toolkit does
    int x = static_cast<short>(LOWORD(message.LParam));
    int y = static_cast<short>(HIWORD(message.LParam));
    TShiftState shift = KeysToShiftState(message.WParam);
    if (down) {
        if (button == mbLeft) {
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
        }
        if (isDouble) {
            shift.Include(ssDouble);
            if (button == mbLeft && FControlStyle.Contains(csDoubleClicks)) DblClick();
        }
        MouseDown(button, shift, x, y);
        return;
    }
    if (button == mbLeft) {
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (FControlState.Contains(csClicked)) {
            FControlState.Exclude(csClicked);
            RECT client = ClientRect();
            POINT p{x, y};
            if (PtInRect(&client, p)) Click();
        }
    }
    MouseUp(button, shift, x, y);
}

void TControl::WMMouseMove(TMessage& message)
{
    TComponent::Dispatch(message);
    MouseMove(KeysToShiftState(message.WParam), static_cast<short>(LOWORD(message.LParam)),
              static_cast<short>(HIWORD(message.LParam)));
}

void TControl::DefaultHandler(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<wchar_t*>(message.LParam);
        std::size_t room = message.WParam;
        if (!buffer || room == 0) {
            message.Result = 0;
            return;
        }
        std::size_t count = std::min(FText.size(), room - 1);
        std::wmemcpy(buffer, FText.data(), count);
        buffer[count] = L'\0';
        message.Result = static_cast<LRESULT>(count);
        return;
    }
    case WM_GETTEXTLENGTH:
        message.Result = static_cast<LRESULT>(FText.size());
        return;
    case WM_SETTEXT:
        FText = message.LParam ? reinterpret_cast<const wchar_t*>(message.LParam) : L"";
        message.Result = TRUE;
        return;
    default:
        TComponent::DefaultHandler(message);
    }
}

void TControl::InvalidateControl(bool isVisible, bool isOpaque)
{
    if (!isVisible || !FParent || !FParent->HandleAllocated()) return;
    RECT bounds = BoundsRect();
    InvalidateRect(FParent->Handle(), &bounds, !isOpaque);
}

void TControl::Invalidate() { InvalidateControl(FVisible, FControlStyle.Contains(csOpaque)); }

void TControl::Update()
{
    if (FParent) FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::BringToFront()
{
    if (!FParent) return;
    auto* windowed = dynamic_cast<TWinControl*>(this);
    if (windowed) {
        auto& list = FParent->FWinControls;
        list.erase(std::remove(list.begin(), list.end(), windowed), list.end());
        list.push_back(windowed);
        if (windowed->HandleAllocated())
            SetWindowPos(windowed->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        auto& list = FParent->FControls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.push_back(this);
        Invalidate();
    }
}

void TControl::SendToBack()
{
    if (!FParent) return;
    auto* windowed = dynamic_cast<TWinControl*>(this);
    if (windowed) {
        auto& list = FParent->FWinControls;
        list.erase(std::remove(list.begin(), list.end(), windowed), list.end());
        list.insert(list.begin(), windowed);
        if (windowed->HandleAllocated())
            SetWindowPos(windowed->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        auto& list = FParent->FControls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.insert(list.begin(), this);
        Invalidate();
    }
}

// --- TControlCanvas -------------------------------------------------------------------------

const TClassInfo& TControlCanvas::StaticClass()
{
    static const TClassInfo info = TClassInfo("TControlCanvas", &TCanvas::StaticClass());
    return info;
}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle()
{
    HWND window = nullptr;
    bool moveToControl = false;
    if (auto* windowed = dynamic_cast<TWinControl*>(FControl)) {
        window = windowed->Handle();
    } else if (FControl && FControl->Parent() && FControl->Parent()->HandleAllocated()) {
        window = FControl->Parent()->Handle();
        moveToControl = true;
    }
    HDC dc = window ? GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS) : GetDC(nullptr);
    if (!dc) return;
    if (moveToControl) {
        SetViewportOrgEx(dc, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    FWindow = window;
    FOwnDc = dc;
    openCanvases().push_back(this);
    SetHandle(dc);
}

void TControlCanvas::FreeHandle()
{
    if (!FOwnDc) return;
    SetHandle(nullptr);
    ReleaseDC(FWindow, FOwnDc);
    FOwnDc = nullptr;
    FWindow = nullptr;
    auto& list = openCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FreeDeviceContexts()
{
    auto& list = openCanvases();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        if (list[i]->LockCount() == 0) list[i]->FreeHandle();
    }
}

// --- TGraphicControl ------------------------------------------------------------------------

const TClassInfo& TGraphicControl::StaticClass()
{
    static const TClassInfo info = TClassInfo("TGraphicControl", &TControl::StaticClass());
    return info;
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FCanvas(std::make_unique<TControlCanvas>(this))
{
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& message)
{
    if (message.Msg != WM_PAINT) {
        TControl::Dispatch(message);
        return;
    }
    // The parent hands its paint DC, already moved and clipped to this control.
    if (!message.WParam) return;
    CanvasBinding binding(*FCanvas, reinterpret_cast<HDC>(message.WParam));
    Paint();
}

}  // namespace toolkit
