// Driving Vellumo's windows the way a user does, with real messages: clicks on the hot spots
// and buttons, ctrl-clicks in the file lists, arrow clicks, and a watcher that deals with the
// modal dialogs and message boxes as they appear (their loops run inside the click that opened
// them, so only a timer of this thread can reach them).
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"

namespace app_testing {

// A press and release of the left button in the middle of a control (windowless controls get
// it through their parent's window), sent and handled before this returns, including every
// modal loop the click opens.
void clickControl(toolkit::TControl* control);
// The same at a point of a window's client area, with extra key flags (MK_CONTROL).
void clickAt(HWND window, POINT point, WPARAM keys = 0);
// A push button, check box or radio button clicked the way the keyboard's space bar does it.
void clickButton(toolkit::TWinControl* button);
// Ctrl-click on entry `index` of a list box (toggles it in a multi-select list).
void ctrlClickItem(toolkit::TWinControl* list, int index);
// A click on the upper (up) or lower arrow of an up-down control.
void clickArrow(toolkit::TWinControl* upDown, bool up);
// Replaces the text of an edit as typing would (WM_SETTEXT, then the edit's change notice).
void typeText(toolkit::TWinControl* edit, const std::wstring& text);

// The text and caption of a message box (the system's #32770 dialog) and its owner window.
struct MessageBoxSeen {
    std::wstring caption;
    std::wstring text;
    HWND owner = nullptr;
};

// Watches this thread's windows while it lives. A form of a class that has a handler waiting
// is handed to the first such handler once it is shown and enabled (handlers run in the order
// they were added, each once); a message box is recorded, shown to OnBox, and closed with its
// OK button. Only one watcher may exist at a time.
class ModalWatcher {
public:
    ModalWatcher();
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    void OnForm(const std::wstring& className, std::function<void(toolkit::TCustomForm* form)> handler);
    std::function<void(HWND box)> OnBox;

    std::vector<MessageBoxSeen> boxes;
    // Handlers still waiting for their form.
    std::size_t pending() const { return handlers_.size(); }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
    void look();

    struct Handler {
        std::wstring className;
        std::function<void(toolkit::TCustomForm*)> run;
    };
    std::vector<Handler> handlers_;
    std::set<HWND> handled_;
    UINT_PTR timer_ = 0;
};

// Repaints a window and its children now and returns what it shows, frame included.
core::Bitmap snapshot(HWND window);
// Writes a snapshot as a 24-bit BMP file (UTF-8 path).
void saveSnapshot(HWND window, const std::string& path);

}  // namespace app_testing
