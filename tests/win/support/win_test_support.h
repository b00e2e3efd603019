// Helpers of the Win32 tests: real windows, message pumping, and pixels read back from a window.
//
// GUI tests run under Wine on one shared X display, one test process at a time (ctest's
// RESOURCE_LOCK), so a window the test shows is on top and nothing else draws over it.
// Waiting is always message-driven: the helpers pump until a condition holds, never sleep.
#pragma once

#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "core/image/bitmap.h"

namespace win_testing {

// Dispatches every message already waiting in this thread's queue (paints and timers included);
// returns how many it dispatched.
int pumpPending();

// Pumps this thread's messages, waiting for new ones between checks, until `done` returns true
// or `timeoutMs` has passed. Returns the last answer of `done`.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Pumps until `window` has nothing left to paint and the queue is empty: after this, what the
// window shows is what its WM_PAINT drew.
bool pumpUntilPainted(HWND window, DWORD timeoutMs = 5000);

// What the window shows, as top-down Bgr24 pixels copied from its device context with BitBlt
// (PrintWindow only yields the background under Wine). The client area, or the whole window
// with its frame and caption.
core::Bitmap captureClient(HWND window);
core::Bitmap captureWindow(HWND window);

// The pixel at (x, y) as a COLORREF (0x00BBGGRR, what RGB() makes).
COLORREF colourAt(const core::Bitmap& picture, int x, int y);

// Success when the pixel at (x, y) is exactly `expected`; the failure names both colours in hex.
::testing::AssertionResult pixelIs(const core::Bitmap& picture, int x, int y, COLORREF expected);

// A GDI object (pen, brush, font, bitmap, region) deleted when this dies.
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object = nullptr) : object_(object) {}
    ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    HGDIOBJ get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    HGDIOBJ object_;
};

// Selects an object into a DC and puts back what it replaced.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectGuard() { SelectObject(dc_, previous_); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A window class registered for the life of the object.
class WindowClass {
public:
    WindowClass(const wchar_t* name, WNDPROC procedure);
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    const wchar_t* name() const { return name_; }

private:
    const wchar_t* name_;  // not owned: a string literal
};

// A window destroyed when this dies.
class Window {
public:
    explicit Window(HWND window = nullptr) : window_(window) {}
    ~Window() { reset(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    HWND get() const { return window_; }
    void reset(HWND window = nullptr);

private:
    HWND window_;
};

// A visible top-level window whose client area the test paints through a callback. The window
// is shown, painted and ready for capture when the constructor returns.
class PaintedWindow {
public:
    using Painter = std::function<void(HDC dc, const RECT& client)>;

    PaintedWindow(int clientWidth, int clientHeight, Painter painter, const wchar_t* title = L"Vellumo test");
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;

    HWND hwnd() const { return window_.get(); }
    int paintCount() const { return paints_; }
    // Invalidates the whole client area and pumps until it is painted again.
    void repaint();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HWND window);

    Painter painter_;
    int paints_ = 0;
    Window window_;  // last: destroyed first, while painter_ is still alive
};

}  // namespace win_testing
