// CaptionHintWindow: the small tooltip popup the caption buttons show their hint in ("Close",
// "Maximize" ...). A plain non-activating popup with the system's hint font and colours; it
// stands in for the toolkit's hint window until the toolkit has one.
#pragma once

#include <string>

#include "toolkit/windows_api.h"

namespace skinengine {

class CaptionHintWindow {
public:
    CaptionHintWindow() = default;
    ~CaptionHintWindow();
    CaptionHintWindow(const CaptionHintWindow&) = delete;
    CaptionHintWindow& operator=(const CaptionHintWindow&) = delete;

    // The rectangle (origin 0, 0) the text needs, wrapped at `maxWidth` pixels.
    RECT CalcHintRect(int maxWidth, const std::wstring& text);
    // Shows the text at the screen rectangle, on top, without taking the focus.
    void ActivateHint(const RECT& rect, const std::wstring& text);
    // Hides the popup.
    void ReleaseHandle();

    bool Showing() const;
    HWND Handle() const { return window_; }
    const std::wstring& Text() const { return text_; }

private:
    friend LRESULT CALLBACK captionHintProc(HWND, UINT, WPARAM, LPARAM);
    void paint(HDC dc);

    HWND window_ = nullptr;
    std::wstring text_;
};

}  // namespace skinengine
