// THintWindow and the control hints' timers.
#include "toolkit/hint_window.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/control_types.h"
#include "toolkit/gdi.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// CalcHintRect and Paint share these flags, so the measured size matches what is drawn.
// DT_NOPREFIX shows '&' literally.
constexpr unsigned kTextFlags = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;

// Follows the control under the mouse and runs the two timers of the control hints. The
// timers are thread timers with a callback, so whatever loop pumps the messages runs them.
class HintManager : public TComponent {
    TOOLKIT_CLASS(HintManager)
public:
    HintManager() : TComponent(nullptr) {}

    void mouseMessage(TControl* control, const TMessage& message);
    void cancel();
    THintWindow* window() const { return FWindow.get(); }
    TControl* control() const { return FControl; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    enum class Timer { None, Show, Hide };
    static void CALLBACK timerProc(HWND, UINT, UINT_PTR id, DWORD);
    void startTimer(Timer kind, UINT milliseconds);
    void stopTimer();
    void timerFired();
    void show();
    void hide();
    void setControl(TControl* control);
    static bool wantsHint(TControl* control);

    // Created on the first show. Hiding destroys only its window handle, so the object is reused.
    TOwned<THintWindow> FWindow;
    TControl* FControl = nullptr;  // not owned: the control the mouse rests on
    POINT FCursor{0, 0};           // screen position of the last mouse move over it
    // The kind of timer pending. FTimerId is 0 whenever none is, and timerProc compares against
    // it.
    Timer FTimer = Timer::None;
    UINT_PTR FTimerId = 0;
};

const TClassInfo& HintManager::StaticClass()
{
    static const TClassInfo info = TClassInfo("HintManager", &TComponent::StaticClass());
    return info;
}

// The manager is created on first use; every public entry point below goes through it.
HintManager& hints()
{
    // Never freed: controls still send their last messages while the program's objects go.
    static auto* manager = new HintManager;
    return *manager;
}

// A hint needs the application's and the control's ShowHint and a non-empty short part of Hint, as
// split by GetShortHint.
bool HintManager::wantsHint(TControl* control)
{
    return control && Application && Application->ShowHint() && control->ShowHint() && !control->Hint().empty() &&
           !GetShortHint(control->Hint()).empty();
}

// The free notification makes a destroyed control reach Notification, so FControl never outlives
// it. The previous control's notification is removed.
void HintManager::setControl(TControl* control)
{
    if (control == FControl) return;
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = control;
    if (FControl) FControl->FreeNotification(this);
}

void HintManager::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FControl) {
        FControl = nullptr;
        stopTimer();
        hide();
    }
}

// The system picks the id of a thread timer, so any timer id other than FTimerId is ignored.
// Exceptions cannot cross this OS callback and are passed to the Application.
void CALLBACK HintManager::timerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    HintManager& manager = hints();
    if (id != manager.FTimerId) return;
    try {
        manager.timerFired();
    } catch (...) {
        if (Application) Application->HandleException(&manager);
    }
}

// Any pending timer is replaced, and the delay is at least 1 ms. If SetTimer fails, the kind
// returns to None, so no timer is thought pending.
void HintManager::startTimer(Timer kind, UINT milliseconds)
{
    stopTimer();
    FTimer = kind;
    FTimerId = SetTimer(nullptr, 0, std::max(milliseconds, 1u), &HintManager::timerProc);
    if (!FTimerId) FTimer = Timer::None;
}

void HintManager::stopTimer()
{
    if (FTimerId) KillTimer(nullptr, FTimerId);
    FTimerId = 0;
    FTimer = Timer::None;
}

void HintManager::timerFired()
{
    // The kind is read before stopTimer clears it. Killing the timer makes every timer one-shot,
    // and show may then start the Hide timer.
    Timer kind = FTimer;
    stopTimer();
    if (kind == Timer::Show)
        show();
    else if (kind == Timer::Hide)
        hide();
}

void HintManager::show()
{
    if (!wantsHint(FControl)) return;
    // A hint only for a control on screen.
    auto* windowed = dynamic_cast<TWinControl*>(FControl);
    // A graphic control uses its parent window for the on-screen check.
    if (!windowed) windowed = FControl->Parent();
    if (!windowed || !windowed->HandleAllocated() || !IsWindowVisible(windowed->Handle())) return;
    if (!FWindow) {
        FWindow.reset(new THintWindow(nullptr));
        FWindow->SetColor(Application->HintColor());
    }
    std::wstring text = GetShortHint(FControl->Hint());
    RECT rect = FWindow->CalcHintRect(Screen->Width(), text);
    // Below the mouse pointer, clear of the arrow.
    int below = GetSystemMetrics(SM_CYCURSOR) * 3 / 4;
    // The hint is laid out against the screen width and placed at the resting point, three
    // quarters of a cursor height lower. A 32-pixel cursor puts it 24 pixels below.
    OffsetRect(&rect, FCursor.x, FCursor.y + below);
    FWindow->ActivateHint(rect, text);
    startTimer(Timer::Hide, static_cast<UINT>(std::max(Application->HintHidePause(), 1)));
}

void HintManager::hide()
{
    if (FWindow) FWindow->ReleaseHandle();
}

void HintManager::cancel()
{
    stopTimer();
    hide();
    setControl(nullptr);
}

void HintManager::mouseMessage(TControl* control, const TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEMOVE: {
        // The coordinates are cast to short so that negative client positions keep their sign.
        POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        // A control with neither parent nor window of its own keeps client coordinates. If
        // conversion throws, the move is ignored.
        if (control->Parent() || dynamic_cast<TWinControl*>(control)) {
            try {
                point = control->ClientToScreen(point);
            } catch (...) {
                return;
            }
        }
        if (control == FControl) {
            // This updates FCursor only while the hint waits to show. A visible hint stays where
            // it appeared.
            if (FTimer == Timer::Show) FCursor = point;  // the hint comes where the mouse rests
            return;
        }
        // This is read before hide. Moving to another control while a hint is visible uses the
        // shorter HintShortPause.
        bool hintShowing = FWindow && FWindow->IsShowing();
        stopTimer();
        hide();
        setControl(control);
        FCursor = point;
        if (!wantsHint(control)) return;
        // Negative pauses are clamped to 0, and startTimer then raises them to 1 ms.
        UINT pause = static_cast<UINT>(std::max(hintShowing ? Application->HintShortPause() : Application->HintPause(), 0));
        startTimer(Timer::Show, pause);
        return;
    }
    case CM_MOUSELEAVE:
        // Leaving any control other than the tracked one is ignored.
        if (control == FControl) cancel();
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // A press ends the hint; it does not come again until the mouse moves on.
        stopTimer();
        hide();
        return;
    default:
        return;
    }
}

}  // namespace

void HintMouseMessage(TControl* control, const TMessage& message)
{
    // Messages from hint windows themselves are dropped so the hint never becomes its own target.
    if (!control || control->Is<THintWindow>()) return;
    hints().mouseMessage(control, message);
}

void CancelHint() { hints().cancel(); }

THintWindow* ApplicationHintWindow() { return hints().window(); }

TControl* HintControl() { return hints().control(); }

// --- THintWindow ----------------------------------------------------------------------------

const TClassInfo& THintWindow::StaticClass()
{
    static const TClassInfo info = TClassInfo("THintWindow", &TCustomControl::StaticClass());
    return info;
}

// The window starts hidden, with its own info colours and a copy of the Screen's hint font when
// Screen exists.
THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner)
{
    FControlStyle = {csOpaque};
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    if (Screen) FFont->Assign(Screen->HintFont());
    FFont->SetColor(clInfoText);
    FParentFont = false;
    SetColor(clInfoBk);
}

void THintWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    // Tool window, topmost and never activated; with no owner window, showing a hint never takes
    // focus from the form below.
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
}

RECT THintWindow::CalcHintRect(int maxWidth, const std::wstring& hint)
{
    // The wrap width is at least 1. With no screen DC, the rect keeps that width and a height of 0
    // before padding.
    RECT rect{0, 0, std::max(maxWidth, 1), 0};
    WindowDc screen;
    if (screen.get()) {
        SelectGuard font(screen.get(), FFont->Handle());
        DrawTextW(screen.get(), hint.c_str(), static_cast<int>(hint.size()), &rect, kTextFlags | DT_CALCRECT);
    }
    // Room for the border and a little space around the text.
    rect.right += 6;
    rect.bottom += 2;
    return rect;
}

void THintWindow::ActivateHint(RECT rect, const std::wstring& hint)
{
    SetCaption(hint);
    // Kept on the screen: moved in from the right and the bottom edge.
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (rect.right > screenWidth) OffsetRect(&rect, screenWidth - rect.right, 0);
    if (rect.bottom > screenHeight) OffsetRect(&rect, 0, screenHeight - rect.bottom);
    if (rect.left < 0) OffsetRect(&rect, -rect.left, 0);
    if (rect.top < 0) OffsetRect(&rect, 0, -rect.top);
    // Handle creates the window if it has been released.
    HWND window = Handle();
    SetWindowPos(window, HWND_TOPMOST, rect.left, rect.top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateBounds();
    InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
}

void THintWindow::ReleaseHandle()
{
    // Destroying the window is how the hint is hidden; the object itself remains.
    if (HandleAllocated()) DestroyHandle();
}

bool THintWindow::IsShowing() const { return FHandle && IsWindowVisible(FHandle); }

void THintWindow::Paint()
{
    TCanvas* canvas = Canvas();
    RECT rect = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FColor);
    // The whole client area is filled here, which is why WM_ERASEBKGND can be answered without
    // erasing.
    canvas->FillRect(rect);
    std::wstring text = Caption();
    HDC dc = canvas->Handle();
    SelectGuard font(dc, FFont->Handle());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, ColorToRGB(FFont->Color()));
    RECT textRect = rect;
    textRect.left += 2;
    textRect.top += 1;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, kTextFlags);
    // The text colour and background mode are restored before the font guard puts the old font
    // back.
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void THintWindow::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCHITTEST:
        // The mouse passes through the hint to what is below it.
        message.Result = HTTRANSPARENT;
        return;
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}

}  // namespace toolkit
