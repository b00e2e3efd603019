// Helpers of the Win32 tests: message pumping, window capture, RAII windows and GDI objects.
#include "support/win_test_support.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace win_testing {

namespace {

// Must be called right after the failing call, before any other API call can overwrite
// GetLastError.
std::runtime_error lastError(const char* what)
{
    return std::runtime_error(std::string(what) + " failed, error " + std::to_string(GetLastError()));
}

// A DC from GetDC/GetWindowDC, released on every exit path.
class WindowDc {
public:
    // GetWindowDC's origin is the window's top-left corner, including caption and borders, while
    // GetDC's is the client area's; throwing on a null DC means the destructor never releases a DC
    // that was never obtained.
    WindowDc(HWND window, bool wholeWindow)
        : window_(window), dc_(wholeWindow ? GetWindowDC(window) : GetDC(window))
    {
        if (!dc_) throw lastError(wholeWindow ? "GetWindowDC" : "GetDC");
    }
    ~WindowDc() { ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Copying is deleted so that no two objects ever DeleteDC the same handle.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatible) : dc_(CreateCompatibleDC(compatible))
    {
        if (!dc_) throw lastError("CreateCompatibleDC");
    }
    ~MemoryDc() { DeleteDC(dc_); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Copies width x height pixels from the origin of `source` through a bottom-up 24-bit DIB
// section, the layout Windows gives, and hands them out as a top-down core bitmap.
core::Bitmap copyPixels(HDC source, int width, int height)
{
    // An empty size gives an empty bitmap instead of a failed DIB creation.
    if (width <= 0 || height <= 0) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;

    MemoryDc memory(source);
    void* bits = nullptr;
    // `bits` points into the DIB's own memory and stays valid only while `dib` lives; copyOf below
    // copies the pixels out before `dib` is deleted at return.
    GdiObject dib(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || !bits) throw lastError("CreateDIBSection");
    {
        // The inner scope ends the selection before the pixels are read.
        SelectGuard select(memory.get(), dib.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, source, 0, 0, SRCCOPY)) throw lastError("BitBlt");
        // GDI may batch drawing, so it must finish writing into the DIB before the CPU reads it.
        GdiFlush();
    }
    // This must equal the DIB's own row size, or rows after the first would be read from the wrong
    // offset.
    auto stride = static_cast<std::ptrdiff_t>(core::rowBytes(width, core::PixelFormat::Bgr24));
    core::BitmapRef view;
    // The last row in memory is the picture's top row; for a height of 160, row0 sits 159 strides
    // in, and the negative stride walks upward.
    view.row0 = static_cast<std::uint8_t*>(bits) + (height - 1) * stride;
    view.width = width;
    view.height = height;
    view.stride = -stride;
    view.format = core::PixelFormat::Bgr24;
    return core::copyOf(view);
}

std::string describe(COLORREF colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace

// Drains everything already queued for this thread and returns how many messages were dispatched,
// without waiting for more.
int pumpPending()
{
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++count;
    }
    return count;
}

// `done` is checked after every drain, so it runs at least once even with a zero timeout; the
// unsigned subtraction of GetTickCount values still works when the counter wraps.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pumpPending();
        if (done()) return true;
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        // Wakes on any new message, so nothing here waits longer than the message takes to come.
        MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool pumpUntilPainted(HWND window, DWORD timeoutMs)
{
    // PeekMessage hands out WM_PAINT only once the queue is otherwise empty, so "no update
    // region left" after a pump means every pending paint has run.
    return pumpUntil([window] { return !GetUpdateRect(window, nullptr, FALSE); }, timeoutMs);
}

// The size comes from GetClientRect, and the GetDC origin lines it up with the client area.
core::Bitmap captureClient(HWND window)
{
    RECT client;
    if (!GetClientRect(window, &client)) throw lastError("GetClientRect");
    WindowDc dc(window, false);
    return copyPixels(dc.get(), client.right - client.left, client.bottom - client.top);
}

core::Bitmap captureWindow(HWND window)
{
    RECT bounds;
    if (!GetWindowRect(window, &bounds)) throw lastError("GetWindowRect");
    WindowDc dc(window, true);
    return copyPixels(dc.get(), bounds.right - bounds.left, bounds.bottom - bounds.top);
}

// Pixels are stored blue, green, red, hence the reversed order in RGB.
COLORREF colourAt(const core::Bitmap& picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
    const std::uint8_t* p = picture.ref().pixel(x, y);
    return RGB(p[2], p[1], p[0]);
}

::testing::AssertionResult pixelIs(const core::Bitmap& picture, int x, int y, COLORREF expected)
{
    // The bounds are checked here, so colourAt cannot throw and an out-of-range pixel becomes a
    // readable failure giving the picture's size.
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the "
                                             << picture.width() << "x" << picture.height() << " picture";
    COLORREF actual = colourAt(picture, x, y);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe(actual)
                                         << ", expected " << describe(expected);
}

GdiObject::~GdiObject()
{
    if (object_) DeleteObject(object_);
}

// CS_HREDRAW and CS_VREDRAW make a resize repaint the whole client area; registration fails, and
// this throws, if the name is already registered.
WindowClass::WindowClass(const wchar_t* name, WNDPROC procedure) : name_(name)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass)) throw lastError("RegisterClassExW");
}

// Fails while windows of the class still exist, so each test declares its class before its
// windows, which are then destroyed first.
WindowClass::~WindowClass()
{
    UnregisterClassW(name_, GetModuleHandleW(nullptr));
}

void Window::reset(HWND window)
{
    // Skips a handle that has already been destroyed, such as a child that went away with its
    // parent.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = window;
}

PaintedWindow::PaintedWindow(int clientWidth, int clientHeight, Painter painter, const wchar_t* title)
    : painter_(std::move(painter))
{
    // Registered once, on the first PaintedWindow, and kept until the program ends.
    static const WindowClass windowClass(L"VellumoPaintedWindow", &PaintedWindow::procedure);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT bounds{0, 0, clientWidth, clientHeight};
    // Grows the rectangle by the caption and borders so that the client area comes out at exactly
    // clientWidth by clientHeight.
    AdjustWindowRectEx(&bounds, style, FALSE, 0);
    // On screen, away from the corner: pixels outside the screen are never drawn.
    HWND window = CreateWindowExW(0, windowClass.name(), title, style, 40, 40, bounds.right - bounds.left,
                                  bounds.bottom - bounds.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) throw lastError("CreateWindowExW");
    // Stored before anything else can throw, so the window is destroyed on every failure path.
    window_.reset(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // Captures taken right after construction then see the painted pixels.
    if (!pumpUntilPainted(window)) throw std::runtime_error("the test window did not finish painting");
}

void PaintedWindow::repaint()
{
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (!pumpUntilPainted(hwnd())) throw std::runtime_error("the test window did not finish painting");
}

LRESULT CALLBACK PaintedWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // `this` arrives through lpCreateParams; messages sent before WM_NCCREATE find no object and
    // go straight to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<PaintedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the painter covers the whole client area; erasing first would only flicker
        case WM_PAINT:
            self->paint(window);
            return 0;
        case WM_NCDESTROY:
            // Clearing the pointer keeps any later message from reaching the object.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PaintedWindow::paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // Counted before the painter runs, so a paint counts even if the painter throws.
    ++paints_;
    RECT client;
    GetClientRect(window, &client);
    // No exception may cross the window procedure: report it as a test failure instead.
    try {
        painter_(dc, client);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the painter threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the painter threw";
    }
    // EndPaint always runs, validating the update region that pumpUntilPainted waits on.
    EndPaint(window, &paint);
}

}  // namespace win_testing
