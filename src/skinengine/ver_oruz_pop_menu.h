// TVerOruzPopMenu: the skinning object of one popup-menu window (system class "#32768"). It
// answers WM_SKINQUERY, paints the menu's frame and background from the skin's MenuBackground
// picture, and lets go of the window when it is destroyed. Items are drawn by whoever owns the
// menu (owner-drawn items) or by the system.
#pragma once

#include <cstdint>

#include "core/image/bitmap.h"
#include "skinengine/window_subclass.h"
#include "toolkit/windows_api.h"

namespace skinengine {

class TSkinData;

class TVerOruzPopMenu {
public:
    TVerOruzPopMenu() = default;
    ~TVerOruzPopMenu();
    TVerOruzPopMenu(const TVerOruzPopMenu&) = delete;
    TVerOruzPopMenu& operator=(const TVerOruzPopMenu&) = delete;

    void Attach(HWND window, TSkinData* skinData, HMENU menu);
    void Detach();

    // Where the client area starts in the window: the entries' rectangles are client coordinates,
    // Background is the whole window's.
    POINT ClientOffset() const;

    WNDPROC PrevWndProc() const { return FSubclass.Previous(); }
    void* WndProcStub() const { return FSubclass.Stub(); }

    HWND Window = nullptr;
    TSkinData* SkinData = nullptr;  // not owned
    HMENU Menu = nullptr;
    core::Bitmap Background;  // the painted background, as items are drawn over it
    int Level = 0;
    std::uint8_t HasRegion = 0;
    HRGN Region = nullptr;
    std::uint8_t FromMenuBar = 0;

private:
    void WndProc(toolkit::TMessage& message);
    bool canPaint() const;
    void buildBackground(int width, int height);
    void paintFrame(toolkit::TMessage& message);
    void print(toolkit::TMessage& message);
    void paintClient(toolkit::TMessage& message);

    WindowSubclass FSubclass;
};

}  // namespace skinengine
