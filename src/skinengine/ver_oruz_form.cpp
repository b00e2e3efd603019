// TVerOruzForm: creation and destruction, activation, the frame sizes, the three-stage window
// procedure, the form hook, non-client size and hit testing, and re-skinning.
#include "skinengine/ver_oruz_form.h"

#include <algorithm>
#include <cstddef>

#include "skinengine/controls/scroll_bars.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_menus.h"
#include "skinengine/skin_messages.h"
#include "skinengine/sys_popup.h"
#include "skinengine/ver_oruz_menu.h"
#include "toolkit/application.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

// The window's procedure never sees this message: stage 1 answers it with 0 whatever the object's
// state.
constexpr UINT kUndocumentedThemedCaption = 0xAE;

}  // namespace

// Built once, on the first call, as a function-local static; it registers the class name with
// TComponent's class info as its parent.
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
    // The size passed counts the structure only up to and including lfMessageFont, which covers
    // lfCaptionFont; if the call fails, CaptionFont keeps its default.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        CaptionFont->AssignLogFont(metrics.lfCaptionFont);
    // Cached for the system menu, where a second click on the icon within this time closes the
    // window.
    DoubleClickTime = GetDoubleClickTime();
    SmallIconSize = GetSystemMetrics(SM_CXSMICON);
}

TVerOruzForm::~TVerOruzForm() = default;

void TVerOruzForm::BeforeDestruction()
{
    // Freed while its window lives (the tracker unskins, the component goes): give the window
    // back first.
    if (!FDetached && FSubclass.Attached()) {
        // Errors from Detach are dropped so that the rest of the teardown below still runs.
        try {
            Detach();
        } catch (...) {
        }
    }
    FreeAllControls();
    // HotObject is not owned and may point at a caption button, so it is cleared before
    // CaptionButtons frees them.
    HotObject = nullptr;
    releaseMenuBar(false);
    CaptionButtons.clear();
    // EndMenu only ends the open menu loop; the popup itself is freed by ShowSystemMenu once that
    // loop has returned.
    if (SysPopup) EndMenu();
    SysPopup = nullptr;
    if (TSkinManage* tracker = SkinManager()) tracker->RemoveSkinnedWindow(this);
    *FAlive = false;
    // FAlive was cleared just above, so every survives() or passOn() call still on the stack under
    // this object answers false, and its caller returns without touching members.
    TComponent::BeforeDestruction();
}

void TVerOruzForm::ComputeFrameSizes()
{
    if (!SkinData || SkinData->NoSkin) return;
    if (FrameKind == fkNoCaption) {
        BorderLeft = TitleHeight = BorderRight = BorderBottom = 0;
        MenuBarHeight = 0;
    } else {
        // Frame counts below 1 are read as 1, so a piece with Frame 0 never divides by zero.
        auto frames = [](const core::TDataSkinObject* e) { return std::max(1, e ? e->Frame : 1); };
        const auto* top = SkinData->TopBorder.get();
        const auto* left = SkinData->LeftBorder.get();
        const auto* right = SkinData->RightBorder.get();
        const auto* bottom = SkinData->BottomBorder.get();
        // Each size is one frame of its border picture: a top picture 60 pixels high with Frame 2
        // gives TitleHeight 30; a missing piece gives 0.
        TitleHeight = top ? top->Bitmap.height() / frames(top) : 0;
        BorderLeft = left ? left->Bitmap.width() / frames(left) : 0;
        BorderRight = right ? right->Bitmap.width() / frames(right) : 0;
        BorderBottom = bottom ? bottom->Bitmap.height() / frames(bottom) : 0;
    }
    HotObject = nullptr;
    CaptionButtons.clear();
    // One button for each non-null SysButtons slot, built with that slot's index; null slots are
    // skipped, so ButtonCount can be smaller than the slot count.
    for (std::size_t i = 0; i < SkinData->SysButtons.size(); ++i) {
        core::TDataSkinSysButton* element = SkinData->SysButtons[i].get();
        if (!element) continue;
        CaptionButtons.push_back(std::make_unique<TWinSysButton>(this, static_cast<int>(i)));
        if (core::showsWindowIcon(element->Action)) {
            BuildIconBitmap();
            // A window-icon button without its own picture takes the window's icon as a one-frame
            // picture; the skin's AppIconBitmap is filled the same way, only while it is empty.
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
    // Once only: a second activation would measure the already skinned frame as the window's own
    // and give the window that size back when it is detached.
    if (Activated) return;
    // Set before any message is sent below, so a nested activation arriving during those sends
    // also returns at once.
    Activated = 1;
    // FALSE only fetches the current system menu handle; stage 1 compares WM_INITMENUPOPUP's menu
    // with it.
    SystemMenu = GetSystemMenu(Window, FALSE);
    BuildIconBitmap();
    RECT windowRect, clientRect;
    GetWindowRect(Window, &windowRect);
    GetClientRect(Window, &clientRect);
    // The unskinned frame as a size: a window 816 by 639 with a client 800 by 600 gives {0, 0, 16,
    // 39}. It is taken here, before ResizeToClient puts the skinned frame on.
    OrigFrameSize = RECT{0, 0, (windowRect.right - windowRect.left) - (clientRect.right - clientRect.left),
                         (windowRect.bottom - windowRect.top) - (clientRect.bottom - clientRect.top)};
    SavedClientRect = clientRect;

    TSkinManage* tracker = SkinManager();
    // HiddenAttach is a one-shot flag: cleared on its first use, and WS_VISIBLE is written
    // straight into the style.
    if (tracker && tracker->HiddenAttach) {
        tracker->HiddenAttach = 0;
        DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
        if (!(style & WS_VISIBLE)) setStyle(style | WS_VISIBLE);
    }

    SkinChildControls();

    if (State == wsAttached) {
        if (MdiRole == mrMdiChild) {
            if (ShowState == ssMaximized) {
                // A maximised MDI child keeps its size; the MDI client is asked, by a posted
                // message, to redraw it.
                if (tracker && tracker->MdiClientWindow)
                    PostMessageW(tracker->MdiClientWindow, WM_SKINMDIREDRAW, reinterpret_cast<WPARAM>(Window), 0);
            } else if (ShowState == ssNormal) {
                // wsResizing rather than wsAttached lets stage 2 hand the resize's WM_NCCALCSIZE
                // on to stage 3, which applies the skinned frame; in wsAttached it would go to the
                // window's own procedure instead.
                State = wsResizing;
                if (!survives([&] { ResizeToClient(false); })) return;
                State = wsActive;
                UpdateRegion();
            }
        } else if (!IsChild && FrameKind != fkNoCaption && ShowState != ssMinimized) {
            State = wsResizing;
            if (!survives([&] { ResizeToClient(false); })) return;
            State = wsActive;
            if (ShowState == ssNormal)
                UpdateRegion();
            else if (ShowState == ssMaximized)
                SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // If the application's handler frees the window, the object is gone too and nothing below may
    // run.
    if (!survives([&] { SendMessageW(Window, WM_SKINNOTIFY, 0, SkinMagic); })) return;
    // Active before the application hears of it: whatever its handler does (fail, or free the
    // window), the frame of a window activated while minimised or without a caption is painted
    // from now on and the hint clock runs.
    State = wsActive;
    if (HintTimer) HintTimer->SetEnabled(true);
    if (SkinData && SkinData->OnAfterSkinForm) SkinData->OnAfterSkinForm(Form, Window, ClassNameForEvents);
}

void TVerOruzForm::ResizeToClient(bool reskin)
{
    // The show state is re-read first so that a maximised window is never given a normal size;
    // SWP_FRAMECHANGED alone makes the system ask WM_NCCALCSIZE for the skinned frame again.
    RefreshShowState();
    if (ShowState == ssMaximized) {
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT client = SavedClientRect;
    if (IsMessageDialog || reskin) GetClientRect(Window, &client);
    // Client size plus the skin's frame: a client of 400 by 300 with borders 4, 4 and 4 and a
    // 30-pixel title gives 408 by 334.
    int width = (client.right - client.left) + BorderLeft + BorderRight;
    int clientHeight = client.bottom - client.top;
    if (Form && !reskin) {
        width = Form->ClientWidth() + BorderLeft + BorderRight;
        // For a form its own client size is used; MenuBarHeight is subtracted here and added back
        // below, so only an MDI child comes out one menu bar taller.
        clientHeight = Form->ClientHeight() - (MdiRole == mrMdiChild ? 0 : MenuBarHeight);
    }
    int height = clientHeight + TitleHeight + BorderBottom + MenuBarHeight;

    // A message dialog is widened until its caption fits between the title margins, and its child
    // windows move right by half the widening to stay centred: width 200 and required 260 give a
    // shift of 30 and width 260.
    if (IsMessageDialog && !reskin) {
        DialogCaption = windowText();
        RECT measure{0, 0, 0, 0};
        {
            toolkit::WindowDc screen;
            toolkit::SelectGuard font(screen.get(), CaptionFont->Handle());
            DrawSkinText(screen.get(), DialogCaption, measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        }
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
    // SWP_NOMOVE keeps the position and SWP_FRAMECHANGED makes the new frame take effect at once.
    SetWindowPos(Window, nullptr, 0, 0, width, height, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

// --- the window procedure ---------------------------------------------------------------------

bool TVerOruzForm::passOn(toolkit::TMessage& message)
{
    return survives([&] {
        // Counted before the call, so WndProc can tell that the message reached the previous
        // procedure even when that procedure threw.
        ++FPreviousCalls;
        FSubclass.CallPrevious(message);
    });
}

bool TVerOruzForm::passOnToForm(toolkit::TMessage& message)
{
    return survives([&] { FFormHook.CallPrevious(message); });
}

bool TVerOruzForm::passOnToMdiClient(toolkit::TMessage& message)
{
    return survives([&] { FMdiClientSubclass.CallPrevious(message); });
}

void TVerOruzForm::WndProc(toolkit::TMessage& message)
{
    // The shared flag is copied first so it can still be read after the object has been freed.
    std::shared_ptr<bool> alive = FAlive;
    unsigned callsBefore = FPreviousCalls;
    try {
        stage1(message);
    } catch (...) {
        // Painting and bookkeeping errors are dropped; the window still gets its message.
        if (*alive && FPreviousCalls == callsBefore) {
            try {
                // Only when the object lives and stage 1 failed before reaching the previous
                // procedure; a message already passed on is never passed twice.
                passOn(message);
            } catch (...) {
            }
        }
    }
}

void TVerOruzForm::stage1(toolkit::TMessage& m)
{
    // Until activation, frame painting is swallowed, so neither the system's frame nor the skinned
    // one is drawn.
    if (State == wsAttached && m.Msg == WM_NCPAINT) {
        m.Result = 0;
        return;
    }
    switch (m.Msg) {
    case WM_ERASEBKGND:
        if (!passOn(m)) return;
        // Only plain windows (without a toolkit form): after their own erase the client is filled
        // with the skin's face brush, and 1 reports it erased.
        if (!Form && SkinData) {
            RECT client;
            GetClientRect(Window, &client);
            FillRect(reinterpret_cast<HDC>(m.WParam), &client, SkinData->FaceBrush());
            m.Result = 1;
        }
        return;
    case WM_NCDESTROY:
        // The window is going: let go of it without giving back what dies with it, then let its
        // own procedure finish.
        State = wsDestroying;
        detach(true);
        if (!passOn(m)) return;
        State = wsDestroyed;
        return;
    case WM_NCACTIVATE:
        // MDI children and windows already active go on to stages 2 and 3.
        if (State == wsAttached && MdiRole != mrMdiChild) {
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
            // The tracker learns, before the menu opens, whether this is the window's system menu
            // or the skinned popup, or a menu of the bar.
            bool system = menu == SystemMenu || (SysPopup && menu == SysPopup->Handle());
            tracker->PopupMode = system ? pmSystemMenu : pmMenuBar;
        }
        passOn(m);
        return;
    case WM_CTLCOLORBTN:
        if (!passOn(m)) return;
        // Plain windows only: button and static text are drawn without a background, and a static
        // gets the skin's face brush as its answer.
        if (!Form) SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
        return;
    case WM_CTLCOLORSTATIC:
        if (!passOn(m)) return;
        if (!Form && SkinData) {
            SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
            m.Result = reinterpret_cast<LRESULT>(SkinData->FaceBrush());
        }
        return;
    case WM_SKINACTIVATE:
        activate();
        return;
    case WM_SKINSCROLLBAR:
        ReplaceScrollbarSkin(*this, reinterpret_cast<HWND>(m.WParam));
        m.Result = 0;
        return;
    case WM_SKINQUERY:
        m.Result = 1;
        // The notification is posted, so it arrives after the sender of this query has had its
        // answer of 1.
        PostMessageW(Window, WM_SKINNOTIFY, 0, SkinMagic);
        return;
    default:
        break;
    }
    // Windows without a skinned frame, and child windows that are not MDI children, never reach
    // stage 2: every other message goes to their own procedure.
    if (!FrameSkinned || (IsChild && MdiRole != mrMdiChild)) {
        passOn(m);
        return;
    }
    stage2(m);
}

void TVerOruzForm::stage2(toolkit::TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE:
        // Handled here once; the window's own procedure sees it once.
        onSize(m);
        return;
    case WM_ACTIVATE:
        // Only the low byte of WParam is kept; both messages go on to the stage 3 check below.
        Active = static_cast<std::uint8_t>(m.WParam & 0xFF);
        break;
    case WM_NCACTIVATE:
        Active = static_cast<std::uint8_t>(m.WParam & 0xFF);
        break;
    case WM_GETMINMAXINFO:
        if (!passOn(m)) return;
        // Read after the window has filled in its limits, so it reflects the window's current
        // placement.
        RefreshShowState();
        return;
    case WM_WINDOWPOSCHANGED:
        RefreshShowState();
        passOn(m);
        return;
    case WM_SETICON:
        if (!passOn(m)) return;
        BuildIconBitmap();
        return;
    case WM_COMMAND: {
        // A menu command carrying one of these system-command numbers is posted back as
        // WM_SYSCOMMAND with the same WParam, so systemCommand handles it after this message has
        // returned; any other command goes to the window's procedure.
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
        passOn(m);
        return;
    }
    case WM_SYSCOMMAND:
        // The window's procedure is not called here; systemCommand decides what reaches it.
        systemCommand(m);
        return;
    case WM_SKINOPENMENU:
        m.Result = 0;
        // LParam carries the screen point handed to openMenuAt.
        openMenuAt(m.LParam);
        return;
    default:
        break;
    }
    // Until activation, and while an MDI child is maximised, the remaining messages go to the
    // window's own procedure; stage 3 runs only for an activated frame.
    if (State == wsAttached || (MdiRole == mrMdiChild && ShowState == ssMaximized)) {
        passOn(m);
        return;
    }
    stage3(m);
}

void TVerOruzForm::stage3(toolkit::TMessage& m)
{
    switch (m.Msg) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // Owner-draw messages are offered to the skinned system menu first, then to the menu bar,
        // and reach the window only when neither took them.
        if (!drawOrMeasurePopupItem(m) && !menuItemMessage(m)) passOn(m);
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
        // Painted without calling the window's procedure.
        PaintFrame();
        return;
    case WM_SETTEXT:
        // The system paints its own caption when a window's text changes; a plain window has no
        // form hook to put the skinned one back, so it is painted again here.
        if (!passOn(m)) return;
        if (!Form) PaintFrame();
        return;
    default:
        passOn(m);
        return;
    }
}

void TVerOruzForm::onSize(toolkit::TMessage& m)
{
    // Passed on first; SIZE_MAXSHOW and SIZE_MAXHIDE leave ShowState as it was.
    if (!passOn(m)) return;
    switch (m.WParam) {
    case SIZE_RESTORED: ShowState = ssNormal; break;
    case SIZE_MINIMIZED: ShowState = ssMinimized; break;
    case SIZE_MAXIMIZED: ShowState = ssMaximized; break;
    default: break;
    }
    if (ShowState == ssMinimized) return;
    if (MdiRole == mrMdiChild) {
        TSkinManage* tracker = SkinManager();
        // MDI children get a region only while they are normal and the tracker does not report a
        // maximised child.
        if ((tracker && tracker->MdiMaximized) || ShowState != ssNormal) return;
    }
    // Regions are rebuilt only once activated or while re-skinning, not while attached, resizing
    // or being destroyed.
    if (State == wsActive || State == wsReskinning) UpdateRegion();
}

void TVerOruzForm::ncCalcSize(toolkit::TMessage& m)
{
    RECT proposed{};
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
    // Copied before passing on, because the window's procedure replaces rgrc[0] with its own
    // client rectangle.
    if (m.WParam && params) proposed = params->rgrc[0];
    if (!passOn(m)) return;
    // With WParam zero no NCCALCSIZE_PARAMS is used and the answer is 0.
    if (!m.WParam || !params) {
        m.Result = 0;
        return;
    }
    if ((MdiRole == mrMdiChild && ShowState != ssNormal) || FrameKind == fkNoCaption) {
        // No caption, or an MDI child that is not normal: the client the window's procedure
        // computed is kept as the valid area.
        params->rgrc[1] = params->rgrc[0];
        m.Result = WVR_VALIDRECTS;
        return;
    }
    // The new window rectangle (the position proposed for the window) less the skin's frame.
    RECT client{proposed.left + BorderLeft, proposed.top + TitleHeight + MenuBarHeight, proposed.right - BorderRight,
                proposed.bottom - BorderBottom};
    // A window smaller than its frame gets an empty client, never a negative one.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    params->rgrc[0] = client;
    params->rgrc[1] = client;
    // Detaching gives the frame size back only after this has happened once.
    FFrameApplied = true;
    m.Result = WVR_VALIDRECTS;
}

void TVerOruzForm::ncHitTest(toolkit::TMessage& m)
{
    // Starts from the answer of the window's own procedure.
    if (!passOn(m)) return;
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
        // The top 3 pixels stay what the system said (the top sizing edge of a sizeable window);
        // everything below them in the title is caption.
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
    // While suppressed, frame painting is dropped and the window's procedure is not called.
    if (FSuppressFramePaint) {
        m.Result = 0;
        return;
    }
    // A maximised MDI child and a frame without caption are painted by the window's own procedure.
    if ((MdiRole == mrMdiChild && ShowState == ssMaximized) || FrameKind == fkNoCaption) {
        passOn(m);
        return;
    }
    PaintFrame();
    m.Result = 0;
}

void TVerOruzForm::ncActivate(toolkit::TMessage& m)
{
    Active = m.WParam ? 1 : 0;
    // The hint clock runs only while the window is active; losing activation also clears the
    // hovered control and hides the caption hint.
    if (HintTimer) HintTimer->SetEnabled(Active != 0);
    if (!Active) {
        HoverControl = nullptr;
        if (SkinData) SkinData->HideCaptionHint();
    }
    // An MDI frame sends its activation change on to its MDI client; if that frees the object,
    // nothing more is done.
    if (MdiRole == mrMdiFrame && MdiClient &&
        !survives([&] { SendMessageW(MdiClient, WM_NCACTIVATE, m.WParam, 0); }))
        return;
    if (MdiRole == mrMdiChild) {
        if (!passOn(m)) return;
    }
    // The answer 1 lets the activation change go ahead; a maximised MDI child gets no skinned
    // frame here.
    if (!(MdiRole == mrMdiChild && ShowState == ssMaximized)) PaintFrame();
    m.Result = 1;
}

void TVerOruzForm::removeSystemMenuStyle()
{
    // With sfKeepSysMenu the style is never touched; the style is written only when WS_SYSMENU is
    // actually set.
    if (StyleFlags & sfKeepSysMenu) return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    if (style & WS_SYSMENU) setStyle(style & ~static_cast<DWORD>(WS_SYSMENU));
}

void TVerOruzForm::restoreSystemMenuStyle()
{
    if (StyleFlags & sfKeepSysMenu) return;
    // Given back only to windows found with a system menu (sfSystemMenu).
    if (!(StyleFlags & sfSystemMenu)) return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    if (!(style & WS_SYSMENU)) setStyle(style | WS_SYSMENU);
}

void TVerOruzForm::setStyle(DWORD style)
{
    // Style is kept equal to what was last written to the window.
    Style = style;
    SetWindowLongW(Window, GWL_STYLE, static_cast<LONG>(style));
}

std::wstring TVerOruzForm::windowText() const
{
    if (IsWindowsNT()) {
        int length = GetWindowTextLengthW(Window);
        if (length <= 0) return {};
        // One extra character for the terminator; the copied count, clamped to 0..length, trims
        // the string, so a failed copy gives an empty text.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        int copied = GetWindowTextW(Window, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
        return text;
    }
    // Zero-filled so the text is always terminated; a longer text is cut to what fits in the
    // buffer.
    char buffer[1000] = {};
    SendMessageA(Window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return ToWideText(buffer);
}

void TVerOruzForm::RefreshShowState()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // If the placement cannot be read, ShowState keeps its last value; any show command other than
    // the minimised and maximised ones counts as normal.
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
    // The casts to short keep negative coordinates: a low word of 0xFFF6 gives x = -10.
    POINT p{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    return WindowPointFromScreen(p);
}

POINT TVerOruzForm::WindowPointFromScreen(POINT screen)
{
    // The caption objects live in window coordinates: the offset from the window's corner.
    RECT r{};
    // A window at (100, 50) and a screen point (130, 60) give (30, 10).
    GetWindowRect(Window, &r);
    return POINT{screen.x - r.left, screen.y - r.top};
}

// --- the form hook ----------------------------------------------------------------------------

void TVerOruzForm::FormWndProc(toolkit::TMessage& m)
{
    try {
        switch (m.Msg) {
        case WM_SETTEXT:
            // A visible window's new caption is repainted by show state: a maximised MDI child by
            // its MDI client, a minimised window directly, any other by a frame change that makes
            // the system recalculate and redraw the frame.
            if (IsWindowVisible(Window)) {
                if (!passOnToForm(m)) return;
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
                passOnToForm(m);
            }
            return;
        case WM_SKINRESKIN:
            reskin();
            return;
        case WM_SKINPAINTFRAME:
            // Handled only with SkinMagic in LParam, painting into the DC in WParam and answering
            // SkinMagic; otherwise the message goes to the form.
            if (m.LParam == SkinMagic) {
                PaintFrame(reinterpret_cast<HDC>(m.WParam));
                m.Result = SkinMagic;
                return;
            }
            break;
        case WM_SKINQUERYFORM:
            // Answers SkinMagic when asked with SkinMagic, 1 otherwise.
            m.Result = m.LParam == SkinMagic ? SkinMagic : 1;
            return;
        case toolkit::CM_MENUCHANGED:
            menuChanged(m);
            return;
        case toolkit::CM_DIALOGCHAR:
            menuAccelerator(m);
            return;
        default:
            break;
        }
        passOnToForm(m);
    } catch (...) {
        // the form's own errors are its message loop's business; ours are dropped
    }
}

// --- re-skin ----------------------------------------------------------------------------------

void TVerOruzForm::ReadSkinAgain()
{
    // Does nothing without a skin or after detaching.
    if (!SkinData || FDetached) return;
    ComputeFrameSizes();
    BuildIconBitmap();
    RegionWidth = RegionHeight = 0;
}

void TVerOruzForm::RecolourWindow()
{
    // Nothing after detaching or once the window is gone; a form is re-skinned by its own hook,
    // through WM_SKINRESKIN.
    if (FDetached || !IsWindow(Window)) return;
    if (Form) {
        SendMessageW(Window, WM_SKINRESKIN, 0, 0);
        return;
    }
    int saved = State;
    // In wsReskinning stage 3 runs and the frame is painted while controls and size change.
    State = wsReskinning;
    if (!survives([&] { SkinChangeControls(); })) return;
    if (FrameSkinned && !survives([&] { ResizeToClient(true); })) return;
    UpdateRegion();
    // The saved state comes back, except that wsReskinning becomes wsActive, so a nested re-skin
    // cannot leave the object stuck in it.
    State = saved == wsReskinning ? wsActive : saved;
    // Frame, client and every child window are invalidated and erased.
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TVerOruzForm::reskin()
{
    if (!SkinData || !Form) return;
    // The form and each form it owns take the skin's button-face colour.
    auto face = static_cast<toolkit::TColor>(SkinData->Colours[core::ColourSlot::ButtonFace]);
    Form->SetColor(face);
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* owned = dynamic_cast<toolkit::TCustomForm*>(Form->Components(i))) owned->SetColor(face);
    if (!survives([&] { SkinChangeControls(); })) return;
    State = wsReskinning;
    if (FrameSkinned) {
        // With a skinned frame, the form's menus are skinned again before the resize.
        SkinMenus(SkinData, Form, true);
        if (!survives([&] { ResizeToClient(true); })) return;
        UpdateRegion();
        // One pixel taller and back: the form lays its controls out again for the new frame.
        if (!survives([&] {
                Form->SetHeight(Form->Height() + 1);
                Form->SetHeight(Form->Height() - 1);
            }))
            return;
    }
    // As on activation, if the application's handler frees the window, nothing below runs.
    if (!survives([&] { SendMessageW(Window, WM_SKINNOTIFY, 0, SkinMagic); })) return;
    // As on activation: the re-skin is complete whatever the application's handler does.
    State = wsActive;
    if (SkinData->OnAfterSkinForm) SkinData->OnAfterSkinForm(Form, Window, ClassNameForEvents);
}

}  // namespace skinengine
