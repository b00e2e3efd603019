// The caption-button hint popup.
#include "skinengine/caption_hint.h"

#include "toolkit/application.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

constexpr wchar_t kClassName[] = L"VellumoCaptionHint";
// Room between the text and the popup's one-pixel border.
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 2;

HFONT hintFont()
{
    if (toolkit::Screen) return toolkit::Screen->HintFont()->Handle();
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

// The same procedure serves every hint window; `self` comes from GWLP_USERDATA and is null for any
// message before WM_NCCREATE.
LRESULT CALLBACK captionHintProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CaptionHintWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // lpCreateParams is the `this` that ActivateHint passes to CreateWindowExW.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_NCHITTEST:
        // Mouse messages go to the window underneath, so the hint never catches the pointer.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        // A click does not activate the popup, so the window the pointer is over keeps its
        // activation.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // The background is left to paint, which fills the whole client area itself.
        return 1;
    case WM_PAINT: {
        toolkit::PaintDc dc(window, wParam);
        if (self) {
            try {
                // An exception must not leave the window procedure, so it is stopped here.
                self->paint(dc.get());
            } catch (...) {
                // a hint that cannot be drawn stays blank
            }
        }
        return 0;
    }
    case WM_NCDESTROY:
        // Clearing window_ keeps the destructor from destroying a handle that no longer exists.
        if (self && self->window_ == window) self->window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

CaptionHintWindow::~CaptionHintWindow()
{
    if (window_) DestroyWindow(window_);
}

RECT CaptionHintWindow::CalcHintRect(int maxWidth, const std::wstring& text)
{
    // With DT_CALCRECT, DrawTextW only measures, wrapping words at maxWidth and setting right and
    // bottom.
    RECT r{0, 0, maxWidth, 0};
    toolkit::WindowDc screen;
    toolkit::SelectGuard font(screen.get(), hintFont());
    DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // The padding is added on both sides plus one border pixel each side: 100 by 13 pixels of text
    // gives 108 by 19.
    r.right += 2 * kPaddingX + 2;
    r.bottom += 2 * kPaddingY + 2;
    return r;
}

void CaptionHintWindow::ActivateHint(const RECT& rect, const std::wstring& text)
{
    text_ = text;
    if (!window_) {
        // The static initializer registers the class only once, on the first call.
        static const ATOM registered = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_SAVEBITS;
            wc.lpfnWndProc = &captionHintProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            wc.lpszClassName = kClassName;
            return RegisterClassExW(&wc);
        }();
        (void)registered;
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
        // When no window can be made, the hint is simply not shown; text_ is still kept.
        if (!window_) return;
    }
    SetWindowTextW(window_, text.c_str());
    SetWindowPos(window_, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(window_, nullptr, TRUE);
}

void CaptionHintWindow::ReleaseHandle()
{
    // Hides without destroying, so the next ActivateHint reuses the same window.
    if (window_) ShowWindow(window_, SW_HIDE);
}

bool CaptionHintWindow::Showing() const { return window_ && IsWindowVisible(window_); }

void CaptionHintWindow::paint(HDC dc)
{
    RECT client;
    // The client area already lies inside the WS_BORDER frame, so only the padding is removed
    // before drawing the text.
    GetClientRect(window_, &client);
    toolkit::TColor back = toolkit::Application ? toolkit::Application->HintColor() : toolkit::clInfoBk;
    toolkit::GdiObject brush(CreateSolidBrush(toolkit::ColorToRGB(back)));
    FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    toolkit::SelectGuard font(dc, hintFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT text = client;
    InflateRect(&text, -kPaddingX, -kPaddingY);
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace skinengine
