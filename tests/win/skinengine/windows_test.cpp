// Windows other than the plain form: right-to-left captions, message dialogs whose caption is
// wider than their text, preview windows, and MDI frames with children skinned at creation.
#include <gtest/gtest.h>

#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"

namespace {

using namespace skinengine;
using namespace skintest;

// The fixture adds nothing to SkinTest; each test here first shows a skinned form through makeForm
// and showSkinned, so the windows it then creates appear while that form is up.
class WindowsTest : public SkinTest {};

// Leaves every message to DefWindowProcW, so the window class itself does no skinning of its own.
LRESULT CALLBACK plainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, msg, wParam, lParam);
}

// Global because frameProc has no other way to reach the MDI client that DefFrameProcW needs; it
// stays null until the MDI test creates the client and is set back to null at that test's end.
HWND g_mdiClient = nullptr;

// Until g_mdiClient is assigned, the frame's early messages reach DefFrameProcW with a null
// client.
LRESULT CALLBACK frameProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcW(window, g_mdiClient, msg, wParam, lParam);
}

LRESULT CALLBACK childProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcW(window, msg, wParam, lParam);
}

// A visible 320 by 180 overlapped window at y 120, brought to the foreground; `left` lets two
// windows stand side by side (80 and 480).
HWND makeWindow(const win_testing::WindowClass& cls, DWORD exStyle, int left)
{
    HWND window = CreateWindowExW(exStyle, cls.name(), L"Caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 120, 320,
                                  180, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(window);
    return window;
}

TEST_F(WindowsTest, CaptionTextSitsLeftAfterTheShiftOrRightBeforeTheButtonsForRightToLeft)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    win_testing::WindowClass cls(L"SkinTestCaption", &plainProc);
    win_testing::Window leftToRight(makeWindow(cls, 0, 80));
    TVerOruzForm* ltr = waitSkinned(leftToRight.get());
    ASSERT_NE(ltr, nullptr);
    // Border 4 + the title's TextShift 16.
    EXPECT_EQ(ltr->CaptionTextRect.left, 20);

    // The test expects the skin to read WS_EX_LEFTSCROLLBAR as right-to-left.
    win_testing::Window rightToLeft(makeWindow(cls, WS_EX_LEFTSCROLLBAR, 480));
    TVerOruzForm* rtl = waitSkinned(rightToLeft.get());
    ASSERT_NE(rtl, nullptr);
    EXPECT_EQ(rtl->RightToLeft, 1);
    // Right-aligned before the right buttons (the minimise button's 73 from the edge), moved
    // 10 pixels right.
    RECT r;
    GetWindowRect(rightToLeft.get(), &r);
    EXPECT_EQ(rtl->RightButtonsWidth, 73);
    // With the 320-pixel-wide window from makeWindow: 320 - 4 - 73 + 10 = 253.
    EXPECT_EQ(rtl->CaptionTextRect.right, (r.right - r.left) - 4 - 73 + 10);
    // A left edge well past 20 shows the text was right-aligned rather than placed after the left
    // shift.
    EXPECT_GT(rtl->CaptionTextRect.left, 100);
}

TEST_F(WindowsTest, AWindowWithoutCaptionKeepsAWholeClientAndAPlainRectangle)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    win_testing::WindowClass cls(L"SkinTestNoCaption", &plainProc);
    // WS_BORDER without WS_CAPTION, which the test expects to give fkNoCaption.
    win_testing::Window popup(CreateWindowExW(0, cls.name(), L"", WS_POPUP | WS_BORDER | WS_VISIBLE, 480, 120, 200, 120,
                                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    SetForegroundWindow(popup.get());
    TVerOruzForm* object = waitSkinned(popup.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->FrameKind, fkNoCaption);
    EXPECT_EQ(object->BorderLeft + object->TitleHeight + object->BorderRight + object->BorderBottom, 0);
    // A resize to 220 by 130, so the checks below see client and region as they are after a size
    // change.
    SetWindowPos(popup.get(), nullptr, 0, 0, 220, 130, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    win_testing::pumpPending();
    RECT client;
    GetClientRect(popup.get(), &client);
    EXPECT_EQ(client.right, 220 - 2);  // only the system's own one-pixel border
    win_testing::GdiObject region(CreateRectRgn(0, 0, 0, 0));
    int type = GetWindowRgn(popup.get(), static_cast<HRGN>(region.get()));
    // Either no window region at all or one plain rectangle; if there is a rectangle, it must
    // cover the whole 220 by 130 window.
    EXPECT_TRUE(type == ERROR || type == SIMPLEREGION);
    if (type == SIMPLEREGION) {
        RECT box;
        GetRgnBox(static_cast<HRGN>(region.get()), &box);
        EXPECT_EQ(box.right, 220);
        EXPECT_EQ(box.bottom, 130);
    }
}

TEST_F(WindowsTest, AMessageDialogWidensToItsCaptionAndKeepsItsButtonsCentred)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    bool checked = false;
    // MessageBoxW blocks in its own modal loop; the second lambda returns false until the dialog
    // exists and its skin object reports State 1, and true once it has checked it.
    duringModalLoop(
        [&] {
            MessageBoxW(form->Handle(), L"OK?",
                        L"A caption much longer than the short question it belongs to, so the box must grow", MB_OK);
        },
        [&] {
            // "#32770" is the system dialog class, the class a message box window has.
            HWND box = findThreadWindow(L"#32770");
            TVerOruzForm* object = box ? skinObject(box) : nullptr;
            if (!object || object->State != 1) return false;
            RECT window, client;
            GetWindowRect(box, &window);
            GetClientRect(box, &client);
            EXPECT_GT(object->CaptionTextWidth, 200);
            // For example, a caption 250 pixels wide needs a window at least 16 + 250 + 20 = 286
            // wide.
            EXPECT_GE(window.right - window.left, 16 + object->CaptionTextWidth + 20);
            EXPECT_EQ(object->CaptionTextRect.left, 4);  // a dialog's caption starts 16 pixels further left
            HWND button = GetDlgItem(box, IDOK);
            // Falls back to the first Button child if none has the IDOK identifier.
            if (!button) button = FindWindowExW(box, nullptr, L"Button", nullptr);
            EXPECT_NE(button, nullptr);
            if (button) {
                RECT b;
                GetWindowRect(button, &b);
                POINT centre{(b.left + b.right) / 2, 0};
                ScreenToClient(box, &centre);
                // The button's centre must lie within 3 pixels of the client area's centre.
                EXPECT_LE(std::abs(centre.x - client.right / 2), 3);
            }
            checked = true;
            // Posted, not sent, so this lambda returns before the box closes and MessageBoxW
            // returns.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        });
    // Only true if the check lambda ran to its end.
    EXPECT_TRUE(checked);
}

TEST_F(WindowsTest, PreviewWindowsAreSkinnedOnlyWithThePreviewOption)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    win_testing::WindowClass cls(L"SkinTestPrintPreview", &plainProc);
    {
        // Scoped so this first window is gone before the options change.
        win_testing::Window preview(makeWindow(cls, 0, 480));
        EXPECT_NE(waitSkinned(preview.get()), nullptr);
    }
    // Removes xoPreview from the option set.
    form->SkinData1->SetOptions(form->SkinData1->Options() - TSkinOptions{xoPreview});
    win_testing::Window preview(makeWindow(cls, 0, 480));
    // Nothing is expected to happen, so one pump suffices before counting zero skin objects.
    win_testing::pumpPending();
    EXPECT_EQ(objectCount(preview.get()), 0);
}

TEST_F(WindowsTest, AnMdiChildIsSkinnedWhenCreatedInsideASkinnedFrame)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    win_testing::WindowClass frameClass(L"SkinTestMdiFrame", &frameProc);
    win_testing::WindowClass childClass(L"SkinTestMdiChild", &childProc);
    // Created without WS_VISIBLE and shown only after its MDICLIENT child exists; the checks below
    // expect the skinned frame to know that client.
    win_testing::Window frame(CreateWindowExW(0, frameClass.name(), L"MDI frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                              420, 80, 480, 360, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    // No window menu; MDI children get identifiers from 1000 on.
    CLIENTCREATESTRUCT clientCreate{nullptr, 1000};
    g_mdiClient = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 460, 300,
                                  frame.get(), nullptr, GetModuleHandleW(nullptr), &clientCreate);
    ASSERT_NE(g_mdiClient, nullptr);
    ShowWindow(frame.get(), SW_SHOW);
    SetForegroundWindow(frame.get());
    TVerOruzForm* frameObject = waitSkinned(frame.get());
    ASSERT_NE(frameObject, nullptr);
    EXPECT_EQ(frameObject->MdiRole, mrMdiFrame);
    EXPECT_EQ(frameObject->MdiClient, g_mdiClient);
    EXPECT_EQ(SkinManager()->MdiClientWindow, g_mdiClient);
    EXPECT_NE(frameObject->MdiClientStub(), nullptr);

    MDICREATESTRUCTW create{childClass.name(), L"Child", GetModuleHandleW(nullptr), 10, 10, 200, 140, WS_VISIBLE, 0};
    // WM_MDICREATE returns the new child's handle.
    auto child = reinterpret_cast<HWND>(SendMessageW(g_mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    ASSERT_NE(child, nullptr);
    // Skinned by the creation hook, before anything else happened to it.
    TVerOruzForm* childObject = skinObject(child);
    ASSERT_NE(childObject, nullptr);
    EXPECT_EQ(childObject->MdiRole, mrMdiChild);
    ASSERT_NE(waitSkinned(child), nullptr);
    RECT window, client;
    GetWindowRect(child, &window);
    GetClientRect(child, &client);
    // For the 200 by 140 child, if the window keeps that size, the client is 192 by 107.
    EXPECT_EQ(client.right, window.right - window.left - 8);
    EXPECT_EQ(client.bottom, window.bottom - window.top - 33);

    // Destroyed through the MDI client so that the client does its own bookkeeping for the child.
    SendMessageW(g_mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    win_testing::pumpPending();
    // Drops skin objects whose windows are gone, which the count of zero below relies on.
    SkinManager()->PurgeSkinnedWindows();
    EXPECT_EQ(objectCount(child), 0);
    // Destroying the frame also destroys the MDI client, its child.
    frame.reset();
    g_mdiClient = nullptr;
    SkinManager()->PurgeSkinnedWindows();
    // One entry is left, which the test expects to be the form still held in `form`.
    EXPECT_EQ(SkinManager()->SkinnedWindows.size(), 1u);
}

}  // namespace
