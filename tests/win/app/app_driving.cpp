// Driving Vellumo's windows with real messages.
#include "app_driving.h"

#include <commctrl.h>

#include <stdexcept>

#include "core/image/bmp.h"
#include "support/win_test_support.h"

namespace app_testing {

using namespace toolkit;

namespace {

// This is the single live ModalWatcher. The static timer callback reaches it only through this
// pointer, and the constructor refuses a second watcher while it is set.
ModalWatcher* g_watcher = nullptr;

// The point is the control's middle. A windowless control is offset by its Left and Top into the
// parent's client coordinates, so a 20x10 control at (100,50) is clicked at (110,55) in the
// parent.
HWND windowOf(TControl* control, POINT& point)
{
    point = {control->Width() / 2, control->Height() / 2};
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) return windowed->Handle();
    point.x += control->Left();
    point.y += control->Top();
    return control->Parent()->Handle();
}

std::wstring windowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    // The buffer is one longer for the terminating null that GetWindowTextW writes, and the resize
    // drops it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[64] = {};
    // Longer class names are cut at 63 characters, which is enough for "#32770" and the form class
    // names compared in look.
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK collect(HWND window, LPARAM list)
{
    // Each top-level window of the thread is appended, and TRUE keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

void clickAt(HWND window, POINT point, WPARAM keys)
{
    LPARAM where = MAKELPARAM(point.x, point.y);
    // SendMessageW returns only after the window has handled the message, so any modal loop a
    // click opens runs to its end inside this call.
    SendMessageW(window, WM_MOUSEMOVE, keys, where);
    SendMessageW(window, WM_LBUTTONDOWN, keys | MK_LBUTTON, where);
    SendMessageW(window, WM_LBUTTONUP, keys, where);
}

void clickControl(TControl* control)
{
    POINT point;
    HWND window = windowOf(control, point);
    clickAt(window, point);
}

void clickButton(TWinControl* button) { SendMessageW(button->Handle(), BM_CLICK, 0, 0); }

void ctrlClickItem(TWinControl* list, int index)
{
    RECT item{};
    // An index with no entry makes LB_GETITEMRECT return LB_ERR, and that becomes
    // std::out_of_range.
    if (SendMessageW(list->Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ==
        LB_ERR)
        throw std::out_of_range("no list entry " + std::to_string(index));
    clickAt(list->Handle(), {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, MK_CONTROL);
}

void clickArrow(TWinControl* upDown, bool up)
{
    RECT client{};
    GetClientRect(upDown->Handle(), &client);
    // The up arrow is clicked a quarter of the way down and the lower arrow a quarter from the
    // bottom. A 40-pixel-high control is clicked at y 10 or y 30.
    int quarter = (client.bottom - client.top) / 4;
    clickAt(upDown->Handle(), {client.right / 2, up ? quarter : client.bottom - quarter});
}

void typeText(TWinControl* edit, const std::wstring& text)
{
    SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// --- the watcher ---------------------------------------------------------------------------

ModalWatcher::ModalWatcher()
{
    if (g_watcher) throw std::logic_error("one ModalWatcher at a time");
    g_watcher = this;
    // This is a thread timer with no window, firing every 25 ms. The message loops of modal
    // dialogs on this thread dispatch it too, which is how look runs while a click is still in
    // progress.
    timer_ = SetTimer(nullptr, 0, 25, &ModalWatcher::tick);
}

ModalWatcher::~ModalWatcher()
{
    KillTimer(nullptr, timer_);
    g_watcher = nullptr;
}

void ModalWatcher::OnForm(const std::wstring& name, std::function<void(TCustomForm*)> handler)
{
    handlers_.push_back({name, std::move(handler)});
}

void CALLBACK ModalWatcher::tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_watcher) g_watcher->look();
}

void ModalWatcher::look()
{
    // Handles that died may come back for new windows.
    for (auto it = handled_.begin(); it != handled_.end();) it = IsWindow(*it) ? std::next(it) : handled_.erase(it);

    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &collect, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        // Hidden windows are passed over, and so are disabled ones, such as an owner that is
        // blocked by its own modal dialog.
        if (handled_.count(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
        std::wstring name = className(window);
        if (name == L"#32770") {
            handled_.insert(window);
            MessageBoxSeen seen;
            seen.caption = windowText(window);
            seen.text = windowText(GetDlgItem(window, 0xFFFF));
            seen.owner = GetWindow(window, GW_OWNER);
            boxes.push_back(seen);
            if (OnBox) OnBox(window);
            HWND ok = GetDlgItem(window, IDOK);
            // The box is closed with OK when it has one, and with a posted IDCANCEL command
            // otherwise.
            if (ok)
                SendMessageW(ok, BM_CLICK, 0, 0);
            else
                PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            // At most one window is dealt with per tick, and the rest wait for the next tick.
            return;  // the list of windows is stale now
        }
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->className != name) continue;
            auto* form = dynamic_cast<TCustomForm*>(FindControl(window));
            // If the class matches but no toolkit form owns the handle, the handler stays waiting
            // for a later tick.
            if (!form) break;
            handled_.insert(window);
            // The handler is moved out and erased before it runs, so a nested look inside its
            // modal loops sees the list without it and no iterator is used after the call.
            auto run = std::move(it->run);
            handlers_.erase(it);
            run(form);  // may open further modal loops, in which this watcher goes on looking
            return;
        }
    }
}

// --- pictures of windows -----------------------------------------------------------------

core::Bitmap snapshot(HWND window)
{
    // RDW_UPDATENOW paints synchronously, and GdiFlush then empties GDI's batch, so the capture
    // sees the finished picture.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    return win_testing::captureWindow(window);
}

void saveSnapshot(HWND window, const std::string& path)
{
    core::Bitmap picture = snapshot(window);
    core::writeBmpFile(path, picture.ref());
}

}  // namespace app_testing
