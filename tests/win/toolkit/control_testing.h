// Helpers of the control tests: a form read from a small stored layout and shown on screen,
// mouse clicks sent as real messages, and counting pixels of a colour in a captured area.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/win_test_support.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/layout_reader.h"

namespace control_testing {

using namespace toolkit;

// A TForm read from `layout` (whose root is "object Form1: TForm"), freed with this object.
class LayoutForm {
public:
    explicit LayoutForm(std::string_view layout)
        : form_(static_cast<TForm*>(ReadComponentLayout(layout, nullptr, nullptr, "test layout")))
    {
    }
    TForm* operator->() const { return form_.get(); }
    TForm* get() const { return form_.get(); }

    // The component of that name, of class T; fails the test (and returns null) otherwise.
    template <class T>
    T* find(const char* name) const
    {
        auto* component = dynamic_cast<T*>(form_->FindComponent(name));
        EXPECT_NE(component, nullptr) << name << " is missing or of another class";
        return component;
    }

    // Shows the form and waits until it has painted.
    void show()
    {
        form_->Show();
        win_testing::pumpUntilPainted(form_->Handle());
    }

    // What the client area shows now, after pending paints.
    core::Bitmap capture()
    {
        win_testing::pumpUntilPainted(form_->Handle());
        return win_testing::captureClient(form_->Handle());
    }

private:
    TOwned<TForm> form_;
};

// A left click (down and up) at a client point of `window`, with extra key flags (MK_CONTROL,
// MK_SHIFT) as the mouse message carries them.
inline void click(HWND window, int x, int y, WPARAM keys = 0)
{
    LPARAM point = MAKELPARAM(x, y);
    SendMessageW(window, WM_MOUSEMOVE, keys, point);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    SendMessageW(window, WM_LBUTTONUP, keys, point);
}

inline void doubleClick(HWND window, int x, int y)
{
    LPARAM point = MAKELPARAM(x, y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
}

// Pixels of `picture` inside `area` whose colour is within `tolerance` of `colour` per channel.
inline int countColour(const core::Bitmap& picture, const RECT& area, COLORREF colour, int tolerance = 0)
{
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min<long>(area.bottom, picture.height()); ++y) {
        for (int x = std::max(0L, area.left); x < std::min<long>(area.right, picture.width()); ++x) {
            COLORREF c = win_testing::colourAt(picture, x, y);
            if (std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance)
                ++count;
        }
    }
    return count;
}

inline std::wstring windowClassName(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

inline std::wstring windowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace control_testing
