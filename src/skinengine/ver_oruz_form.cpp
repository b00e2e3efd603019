// TVerOruzForm: creation and destruction, activation, the frame sizes, the three-stage window
// procedure, the form hook, non-client size and hit testing, and re-skinning.
#include "skinengine/ver_oruz_form.h"

#include <algorithm>
#include <cstddef>

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_messages.h"
#include "skinengine/sys_popup.h"
#include "toolkit/application.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

constexpr UINT kUndocumentedThemedCaption = 0xAE;

}  // namespace

const toolkit::TClassInfo& TVerOruzForm::StaticClass()
{
    static const toolkit::TClassInfo info = toolkit::TClassInfo("TVerOruzForm", &TComponent::StaticClass());
    return info;
}

TVerOruzForm::TVerOruzForm(toolkit::TComponent* owner)
    : TComponent(owner),
      CaptionFont(std::make_unique<toolkit::TFont>()),
      FrameCanvas(std::make_unique<toolkit::TCanvas>()),
      ControlCanvas(std::make_unique<toolkit::TCanvas>()),
      IconBitmap(std::make_unique<toolkit::TBitmap>()),
      TitleBitmap(std::make_unique<toolkit::TBitmap>())
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        CaptionFont->AssignLogFont(metrics.lfCaptionFont);
    DoubleClickTime = GetDoubleClickTime();
    SmallIconSize = GetSystemMetrics(SM_CXSMICON);
}

TVerOruzForm::~TVerOruzForm()
{
    if (FOriginalRegion) DeleteObject(FOriginalRegion);
}

void TVerOruzForm::BeforeDestruction()
{
    // Freed while its window lives (the tracker unskins, the component goes): give the window
    // back first.
    if (!FDetached && FSubclass.Attached()) {
        try {
            Detach();
        } catch (...) {
        }
    }
    FreeAllControls();
    HotObject = nullptr;
    CaptionButtons.clear();
    if (SysPopup) EndMenu();
    SysPopup = nullptr;
    if (TSkinManage* tracker = SkinManager()) tracker->RemoveSkinnedWindow(this);
    *FAlive = false;
    TComponent::BeforeDestruction();
}

void TVerOruzForm::ComputeFrameSizes()
{
    if (!SkinData || SkinData->NoSkin) return;
    if (FrameKind == fkNoCaption) {
        BorderLeft = TitleHeight = BorderRight = BorderBottom = 0;
        MenuBarHeight = 0;
    } else {
        auto frames = [](const core::TDataSkinObject* e) { return std::max(1, e ? e->Frame : 1); };
        const auto* top = SkinData->TopBorder.get();
        const auto* left = SkinData->LeftBorder.get();
        const auto* right = SkinData->RightBorder.get();
        const auto* bottom = SkinData->BottomBorder.get();
        TitleHeight = top ? top->Bitmap.height() / frames(top) : 0;
        BorderLeft = left ? left->Bitmap.width() / frames(left) : 0;
        BorderRight = right ? right->Bitmap.width() / frames(right) : 0;
        BorderBottom = bottom ? bottom->Bitmap.height() / frames(bottom) : 0;
    }
    HotObject = nullptr;
    CaptionButtons.clear();
    for (std::size_t i = 0; i < SkinData->SysButtons.size(); ++i) {
        core::TDataSkinSysButton* element = SkinData->SysButtons[i].get();
        if (!element) continue;
        CaptionButtons.push_back(std::make_unique<TWinSysButton>(this, static_cast<int>(i)));
        if (element->Action == 3 || element->Action == 11) {
            BuildIconBitmap();
            if (element->Bitmap.empty() && !IconBitmap->Empty()) {
                element->Bitmap = core::SkinPicture(IconBitmap->ToBitmap(), 24);
                element->Frame = 1;
            }
            if (SkinData->AppIconBitmap->Empty() && !IconBitmap->Empty()) SkinData->AppIconBitmap->Assign(IconBitmap.get());
        }
    }
    ButtonCount = static_cast<int>(CaptionButtons.size());
}

// --- activation -------------------------------------------------------------------------------

void TVerOruzForm::activate()
{
    auto token = FAlive;
    Activated = 1;
    SystemMenu = GetSystemMenu(Window, FALSE);
    BuildIconBitmap();
    RECT windowRect, clientRect;
    GetWindowRect(Window, &windowRect);
    GetClientRect(Window, &clientRect);
    OrigFrameSize = RECT{0, 0, (windowRect.right - windowRect.left) - (clientRect.right - clientRect.left),
                         (windowRect.bottom - windowRect.top) - (clientRect.bottom - clientRect.top)};
    SavedClientRect = clientRect;

    TSkinManage* tracker = SkinManager();
    if (tracker && tracker->HiddenAttach) {
        tracker->HiddenAttach = 0;
        DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
        if (!(style & WS_VISIBLE)) setStyle(style | WS_VISIBLE);
    }

    SkinChildControls();

    if (State == 0) {
        if (MdiRole == mrMdiChild) {
            if (ShowState == ssMaximized) {
                if (tracker && tracker->MdiClientWindow)
                    PostMessageW(tracker->MdiClientWindow, WM_SKINMDIREDRAW, reinterpret_cast<WPARAM>(Window), 0);
            } else if (ShowState == ssNormal) {
                State = 5;
                ResizeToClient(false);
                if (!alive(token)) return;
                State = 1;
                UpdateRegion();
            }
        } else if (!IsChild && FrameKind != fkNoCaption && ShowState != ssMinimized) {
            State = 5;
            ResizeToClient(false);
            if (!alive(token)) return;
            State = 1;
            if (ShowState == ssNormal)
                UpdateRegion();
            else if (ShowState == ssMaximized)
                SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (!alive(token)) return;
    SendMessageW(Window, WM_SKINNOTIFY, 0, SkinMagic);
    if (!alive(token)) return;
    if (SkinData && SkinData->OnAfterSkinForm) SkinData->OnAfterSkinForm(Form, Window, ClassNameForEvents);
    if (!alive(token)) return;
    State = 1;
    if (HintTimer) HintTimer->SetEnabled(true);
}

void TVerOruzForm::ResizeToClient(bool reskin)
{
    RefreshShowState();
    if (ShowState == ssMaximized) {
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT client = SavedClientRect;
    if (IsMessageDialog || reskin) GetClientRect(Window, &client);
    int width = (client.right - client.left) + BorderLeft + BorderRight;
    int clientHeight = client.bottom - client.top;
    if (Form && !reskin) {
        width = Form->ClientWidth() + BorderLeft + BorderRight;
        clientHeight = Form->ClientHeight() - (MdiRole == mrMdiChild ? 0 : MenuBarHeight);
    }
    int height = clientHeight + TitleHeight + BorderBottom + MenuBarHeight;

    if (IsMessageDialog && !reskin) {
        DialogCaption = windowText();
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, CaptionFont->Handle());
        RECT measure{0, 0, 0, 0};
        DrawSkinText(screen, DialogCaption, measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        CaptionTextWidth = measure.right - measure.left;
        const auto* title = SkinData ? SkinData->Title.get() : nullptr;
        int required = (title ? title->Margins.LeftWidth : 0) + CaptionTextWidth + (title ? title->Margins.RightWidth : 0);
        if (width < required) {
            int shift = (required - width) / 2;
            for (HWND child = GetTopWindow(Window); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT r;
                GetWindowRect(child, &r);
                POINT p{r.left, r.top};
                ScreenToClient(Window, &p);
                SetWindowPos(child, nullptr, p.x + shift, p.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING | SWP_NOOWNERZORDER);
            }
            width = required;
        }
    }
    SetWindowPos(Window, nullptr, 0, 0, width, height, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

// --- the window procedure ---------------------------------------------------------------------

void TVerOruzForm::previous(toolkit::TMessage& message)
{
    ++FPreviousCalls;
    FSubclass.CallPrevious(message);
}

void TVerOruzForm::previousForm(toolkit::TMessage& message)
{
    if (PrevFormWindowProc)
        PrevFormWindowProc(message);
    else if (Form)
        Form->WndProc(message);
}

void TVerOruzForm::WndProc(toolkit::TMessage& message)
{
    auto token = FAlive;
    unsigned callsBefore = FPreviousCalls;
    try {
        stage1(message);
    } catch (...) {
        // Painting and bookkeeping errors are dropped; the window still gets its message.
        if (alive(token) && FPreviousCalls == callsBefore) {
            try {
                previous(message);
            } catch (...) {
            }
        }
    }
}

void TVerOruzForm::stage1(toolkit::TMessage& m)
{
    auto token = FAlive;
    if (State == 0 && m.Msg == WM_NCPAINT) {
        m.Result = 0;
        return;
    }
    switch (m.Msg) {
    case WM_ERASEBKGND:
        previous(m);
        if (!alive(token)) return;
        if (!Form && SkinData) {
            RECT client;
            GetClientRect(Window, &client);
            FillRect(reinterpret_cast<HDC>(m.WParam), &client, SkinData->FaceBrush());
            m.Result = 1;
        }
        return;
    case WM_NCDESTROY:
        State = 4;
        detachForDestroy();
        previous(m);
        if (!alive(token)) return;
        State = 6;
        return;
    case WM_NCACTIVATE:
        if (State == 0 && MdiRole != mrMdiChild) {
            // Not active yet: nothing to paint. The answer lets the activation change go ahead.
            m.Result = 1;
            return;
        }
        break;
    case kUndocumentedThemedCaption:
        m.Result = 0;
        return;
    case WM_INITMENUPOPUP:
        if (TSkinManage* tracker = SkinManager()) {
            auto menu = reinterpret_cast<HMENU>(m.WParam);
            bool system = menu == SystemMenu || (SysPopup && menu == SysPopup->Handle());
            tracker->PopupMode = system ? 2 : 1;
        }
        previous(m);
        return;
    case WM_CTLCOLORBTN:
        previous(m);
        if (!alive(token)) return;
        if (!Form) SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
        return;
    case WM_CTLCOLORSTATIC:
        previous(m);
        if (!alive(token)) return;
        if (!Form && SkinData) {
            SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
            m.Result = reinterpret_cast<LRESULT>(SkinData->FaceBrush());
        }
        return;
    case WM_SKINACTIVATE:
        activate();
        return;
    case WM_SKINSCROLLBAR:
        // Scroll-bar skins come with the control skinning.
        m.Result = 0;
        return;
    case WM_SKINQUERY:
        m.Result = 1;
        PostMessageW(Window, WM_SKINNOTIFY, 0, SkinMagic);
        return;
    default:
        break;
    }
    if (!FrameSkinned || (IsChild && MdiRole != mrMdiChild)) {
        previous(m);
        return;
    }
    stage2(m);
}

void TVerOruzForm::stage2(toolkit::TMessage& m)
{
    auto token = FAlive;
    switch (m.Msg) {
    case WM_SIZE:
        // Handled here once; the window's own procedure sees it once.
        onSize(m);
        return;
    case WM_ACTIVATE:
        Active = static_cast<std::uint8_t>(m.WParam & 0xFF);
        break;
    case WM_NCACTIVATE:
        Active = static_cast<std::uint8_t>(m.WParam & 0xFF);
        break;
    case WM_GETMINMAXINFO:
        previous(m);
        if (!alive(token)) return;
        RefreshShowState();
        return;
    case WM_WINDOWPOSCHANGED:
        RefreshShowState();
        previous(m);
        return;
    case WM_SETICON:
        previous(m);
        if (!alive(token)) return;
        BuildIconBitmap();
        return;
    case WM_COMMAND: {
        UINT command = LOWORD(m.WParam);
        switch (command) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_CLOSE:
        case SC_RESTORE:
            if (command < 0xFF00) {
                PostMessageW(Window, WM_SYSCOMMAND, m.WParam, 0);
                return;
            }
            break;
        default:
            break;
        }
        previous(m);
        return;
    }
    case WM_SYSCOMMAND:
        systemCommand(m);
        return;
    case WM_SKINOPENMENU:
        // The skinned menu bar comes with the menus.
        m.Result = 0;
        return;
    default:
        break;
    }
    if (State == 0 || (MdiRole == mrMdiChild && ShowState == ssMaximized)) {
        previous(m);
        return;
    }
    stage3(m);
}

void TVerOruzForm::stage3(toolkit::TMessage& m)
{
    auto token = FAlive;
    switch (m.Msg) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (!drawOrMeasurePopupItem(m)) previous(m);
        return;
    case WM_NCCALCSIZE:
        ncCalcSize(m);
        return;
    case WM_NCHITTEST:
        ncHitTest(m);
        return;
    case WM_NCPAINT:
        ncPaint(m);
        return;
    case WM_NCACTIVATE:
        ncActivate(m);
        return;
    case WM_NCMOUSEMOVE:
        ncMouseMove(m);
        return;
    case WM_NCLBUTTONDOWN:
        ncLButtonDown(m);
        return;
    case WM_NCLBUTTONUP:
        ncLButtonUp(m);
        return;
    case WM_NCLBUTTONDBLCLK:
        ncLButtonDblClk(m);
        return;
    case WM_NCRBUTTONDOWN:
        ncRButtonDown(m);
        return;
    case WM_SKINREPAINT:
        PaintFrame();
        return;
    case WM_SETTEXT:
        // The system paints its own caption when a window's text changes; a plain window has no
        // form hook to put the skinned one back, so it is painted again here.
        previous(m);
        if (!alive(token)) return;
        if (!Form) PaintFrame();
        return;
    default:
        previous(m);
        return;
    }
}

void TVerOruzForm::onSize(toolkit::TMessage& m)
{
    auto token = FAlive;
    previous(m);
    if (!alive(token)) return;
    switch (m.WParam) {
    case SIZE_RESTORED: ShowState = ssNormal; break;
    case SIZE_MINIMIZED: ShowState = ssMinimized; break;
    case SIZE_MAXIMIZED: ShowState = ssMaximized; break;
    default: break;
    }
    if (ShowState == ssMinimized) return;
    if (MdiRole == mrMdiChild) {
        TSkinManage* tracker = SkinManager();
        if ((tracker && tracker->MdiMaximized) || ShowState != ssNormal) return;
    }
    if (State == 1 || State == 3) UpdateRegion();
}

void TVerOruzForm::ncCalcSize(toolkit::TMessage& m)
{
    auto token = FAlive;
    RECT proposed{};
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
    if (m.WParam && params) proposed = params->rgrc[0];
    previous(m);
    if (!alive(token)) return;
    if (!m.WParam || !params) {
        m.Result = 0;
        return;
    }
    if ((MdiRole == mrMdiChild && ShowState != ssNormal) || FrameKind == fkNoCaption) {
        params->rgrc[1] = params->rgrc[0];
        m.Result = WVR_VALIDRECTS;
        return;
    }
    // The new window rectangle (the position proposed for the window) less the skin's frame.
    RECT client{proposed.left + BorderLeft, proposed.top + TitleHeight + MenuBarHeight, proposed.right - BorderRight,
                proposed.bottom - BorderBottom};
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    params->rgrc[0] = client;
    params->rgrc[1] = client;
    FFrameApplied = true;
    m.Result = WVR_VALIDRECTS;
}

void TVerOruzForm::ncHitTest(toolkit::TMessage& m)
{
    auto token = FAlive;
    previous(m);
    if (!alive(token)) return;
    LRESULT answer = m.Result;
    // The system's own caption buttons are not on screen (the skin draws its own): where the
    // system places them is plain caption.
    switch (answer) {
    case HTSYSMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
        answer = HTCAPTION;
        break;
    default:
        break;
    }
    if (answer == HTNOWHERE || answer == HTCAPTION) {
        POINT p = WindowPoint(m.LParam);
        if (p.y > 3) answer = HTCAPTION;
        if (p.y > TitleHeight && MenuBarHeight > 0) answer = HTMENU;
    }
    m.Result = answer;
}

void TVerOruzForm::ncPaint(toolkit::TMessage& m)
{
    // Minimised, the window keeps the system menu style it got back (the system's own menu of
    // a minimised window needs it); it goes again with the first paint after restoring.
    if (!IsIconic(Window)) removeSystemMenuStyle();
    if (FSuppressFramePaint) {
        m.Result = 0;
        return;
    }
    if ((MdiRole == mrMdiChild && ShowState == ssMaximized) || FrameKind == fkNoCaption) {
        previous(m);
        return;
    }
    PaintFrame();
    m.Result = 0;
}

void TVerOruzForm::ncActivate(toolkit::TMessage& m)
{
    auto token = FAlive;
    Active = m.WParam ? 1 : 0;
    if (HintTimer) HintTimer->SetEnabled(Active != 0);
    if (!Active) {
        HoverControl = nullptr;
        if (SkinData) SkinData->HideCaptionHint();
    }
    if (MdiRole == mrMdiFrame && MdiClient) SendMessageW(MdiClient, WM_NCACTIVATE, m.WParam, 0);
    if (!alive(token)) return;
    if (MdiRole == mrMdiChild) {
        previous(m);
        if (!alive(token)) return;
    }
    if (!(MdiRole == mrMdiChild && ShowState == ssMaximized)) PaintFrame();
    m.Result = 1;
}

void TVerOruzForm::removeSystemMenuStyle()
{
    if (StyleFlags & sfKeepSysMenu) return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    if (style & WS_SYSMENU) setStyle(style & ~static_cast<DWORD>(WS_SYSMENU));
}

void TVerOruzForm::restoreSystemMenuStyle()
{
    if (StyleFlags & sfKeepSysMenu) return;
    if (!(StyleFlags & sfSystemMenu)) return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    if (!(style & WS_SYSMENU)) setStyle(style | WS_SYSMENU);
}

void TVerOruzForm::setStyle(DWORD style)
{
    Style = style;
    SetWindowLongW(Window, GWL_STYLE, static_cast<LONG>(style));
}

std::wstring TVerOruzForm::windowText() const
{
    if (IsWindowsNT()) {
        int length = GetWindowTextLengthW(Window);
        if (length <= 0) return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        int copied = GetWindowTextW(Window, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
        return text;
    }
    char buffer[1000] = {};
    SendMessageA(Window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return ToWideText(buffer);
}

void TVerOruzForm::RefreshShowState()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(Window, &placement)) return;
    switch (placement.showCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        ShowState = ssMinimized;
        break;
    case SW_SHOWMAXIMIZED:
        ShowState = ssMaximized;
        break;
    default:
        ShowState = ssNormal;
        break;
    }
}

POINT TVerOruzForm::WindowPoint(LPARAM screenPoint)
{
    POINT p{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    return WindowPointFromScreen(p);
}

POINT TVerOruzForm::WindowPointFromScreen(POINT screen)
{
    // The caption objects live in window coordinates: the offset from the window's corner.
    RECT r{};
    GetWindowRect(Window, &r);
    return POINT{screen.x - r.left, screen.y - r.top};
}

// --- the form hook ----------------------------------------------------------------------------

void TVerOruzForm::FormWndProc(toolkit::TMessage& m)
{
    auto token = FAlive;
    try {
        if (FDetached || !Form) {
            previousForm(m);
            return;
        }
        switch (m.Msg) {
        case WM_SETTEXT:
            if (IsWindowVisible(Window)) {
                previousForm(m);
                if (!alive(token)) return;
                RefreshShowState();
                TSkinManage* tracker = SkinManager();
                if (ShowState == ssMaximized && MdiRole == mrMdiChild && tracker && tracker->MdiClientWindow)
                    PostMessageW(tracker->MdiClientWindow, WM_SKINMDIREDRAW, reinterpret_cast<WPARAM>(Window), 0);
                else if (ShowState == ssMinimized)
                    PaintFrame();
                else
                    SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                previousForm(m);
            }
            return;
        case WM_SKINRESKIN:
            reskin();
            return;
        case WM_SKINPAINTFRAME:
            if (m.LParam == SkinMagic) {
                PaintFrame(reinterpret_cast<HDC>(m.WParam));
                m.Result = SkinMagic;
                return;
            }
            break;
        case WM_SKINQUERYFORM:
            m.Result = m.LParam == SkinMagic ? SkinMagic : 1;
            return;
        default:
            break;
        }
        previousForm(m);
    } catch (...) {
        // the form's own errors are its message loop's business; ours are dropped
    }
}

// --- re-skin ----------------------------------------------------------------------------------

void TVerOruzForm::ReadSkinAgain()
{
    if (!SkinData || FDetached) return;
    ComputeFrameSizes();
    BuildIconBitmap();
    RegionWidth = RegionHeight = 0;
}

void TVerOruzForm::RecolourWindow()
{
    if (FDetached || !IsWindow(Window)) return;
    if (Form) {
        SendMessageW(Window, WM_SKINRESKIN, 0, 0);
        return;
    }
    auto token = FAlive;
    int saved = State;
    State = 3;
    SkinChangeControls();
    if (!alive(token)) return;
    if (FrameSkinned) ResizeToClient(true);
    if (!alive(token)) return;
    UpdateRegion();
    State = saved == 3 ? 1 : saved;
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TVerOruzForm::reskin()
{
    auto token = FAlive;
    if (!SkinData || !Form) return;
    auto face = static_cast<toolkit::TColor>(SkinData->Colours[core::ColourSlot::ButtonFace]);
    Form->SetColor(face);
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* owned = dynamic_cast<toolkit::TCustomForm*>(Form->Components(i))) owned->SetColor(face);
    SkinChangeControls();
    State = 3;
    if (FrameSkinned) {
        ResizeToClient(true);
        if (!alive(token)) return;
        UpdateRegion();
        Form->SetHeight(Form->Height() + 1);
        Form->SetHeight(Form->Height() - 1);
        if (!alive(token)) return;
    }
    SendMessageW(Window, WM_SKINNOTIFY, 0, SkinMagic);
    if (!alive(token)) return;
    if (SkinData->OnAfterSkinForm) SkinData->OnAfterSkinForm(Form, Window, ClassNameForEvents);
    if (!alive(token)) return;
    State = 1;
}

}  // namespace skinengine
