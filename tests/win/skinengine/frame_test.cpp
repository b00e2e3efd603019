// The skinned frame: client area and hit testing from the frame sizes, the pixels of borders,
// title, caption text and caption buttons read back from the window, the window region cut from
// the magenta pixels, and which caption buttons show.
#include <gtest/gtest.h>

#include "core/image/nine_slice.h"
#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"

namespace {

using namespace skinengine;
using namespace skintest;
using win_testing::colourAt;

// Uses SkinTest's makeForm and showSkinned as they are; each test builds its own form.
class FrameTest : public SkinTest {};

// The piece as the painter builds it: the element's frame `frame` at the given size.
core::Bitmap piece(const core::TDataSkinBorder& element, bool horizontal, int width, int height, int frame)
{
    core::PieceSource source;
    source.image = element.Bitmap.ref();
    source.margins = element.Margins;
    source.horizontal = horizontal;
    // Any Tile value other than 1 asks for a tiled centre.
    source.tiledCentre = element.Tile != 1;
    source.frames = element.Frame;
    // frame picks one of element.Frame cells; the tests pass 1 for the active look and 2 for the
    // inactive one.
    source.frame = frame;
    return core::buildPieceBitmap(source, width, height);
}

COLORREF pieceColour(const core::Bitmap& bitmap, int x, int y) { return colourAt(bitmap, x, y); }

// Green up to 1 counts, so a pixel with green 1 is read as magenta as well as one with green 0.
bool isMagenta(COLORREF c) { return GetRValue(c) == 255 && GetGValue(c) <= 1 && GetBValue(c) == 255; }

struct Frame {
    int w = 0;
    int h = 0;
};

// The outer size of the window in screen pixels, frame included, which is also the size of the
// captures.
Frame frameOf(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return Frame{r.right - r.left, r.bottom - r.top};
}

TEST_F(FrameTest, TheClientAreaIsTheWindowLessTheSkinFrameAndKeepsItsSize)
{
    auto form = makeForm();
    RECT before;
    GetClientRect(form->Handle(), &before);
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    // The frame sizes come from the border pictures: 8 / 2 frames, 56 / 2, 8 / 2, 10 / 2.
    EXPECT_EQ(object->BorderLeft, 4);
    EXPECT_EQ(object->TitleHeight, 28);
    EXPECT_EQ(object->BorderRight, 4);
    EXPECT_EQ(object->BorderBottom, 5);

    RECT windowRect, client;
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The client origin sits BorderLeft and TitleHeight into the window.
    EXPECT_EQ(origin.x - windowRect.left, 4);
    EXPECT_EQ(origin.y - windowRect.top, 28);
    // 8 is the left plus the right border (4 + 4), and 33 is the title plus the bottom border (28
    // + 5).
    EXPECT_EQ(client.right, windowRect.right - windowRect.left - 8);
    EXPECT_EQ(client.bottom, windowRect.bottom - windowRect.top - 33);
    // Skinning keeps the client size measured before showSkinned and resizes the window around it.
    EXPECT_EQ(client.right, before.right);
    EXPECT_EQ(client.bottom, before.bottom);

    // A direct WM_NCCALCSIZE with wParam TRUE: 100,100-500,400 shrinks by 4, 28, 4 and 5 to
    // 104,128-496,395, and the answer is WVR_VALIDRECTS.
    WINDOWPOS position{window, nullptr, 100, 100, 400, 300, 0};
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = RECT{100, 100, 500, 400};
    params.lppos = &position;
    EXPECT_EQ(SendMessageW(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)), WVR_VALIDRECTS);
    EXPECT_EQ(params.rgrc[0].left, 104);
    EXPECT_EQ(params.rgrc[0].top, 128);
    EXPECT_EQ(params.rgrc[0].right, 496);
    EXPECT_EQ(params.rgrc[0].bottom, 395);
}

TEST_F(FrameTest, HitTestingGivesTheCaptionOverTheWholeTitleAndKeepsTheBorders)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    Frame f = frameOf(window);
    struct Case {
        const char* where;
        POINT point;
        LRESULT expected;
    };
    // y 26 is still within the 28-pixel title, so it answers HTCAPTION. The caption buttons also
    // answer HTCAPTION, not the system's button codes. Each border point lies within its border's
    // width: x 1 and f.w-2 within 4, f.h-2 within 5. y 1 gives HTTOP even above the title.
    const Case cases[] = {
        {"title", {f.w / 2, 14}, HTCAPTION},
        {"title below the system's caption height", {f.w / 2, 26}, HTCAPTION},
        {"close button", buttonCentre(object, core::caClose), HTCAPTION},
        {"maximise button", buttonCentre(object, core::caMaximize), HTCAPTION},
        {"system-menu icon", buttonCentre(object, core::caSysMenuIcon), HTCAPTION},
        {"client", {f.w / 2, f.h / 2}, HTCLIENT},
        {"left border", {1, f.h / 2}, HTLEFT},
        {"right border", {f.w - 2, f.h / 2}, HTRIGHT},
        {"bottom border", {f.w / 2, f.h - 2}, HTBOTTOM},
        {"top edge", {f.w / 2, 1}, HTTOP},
    };
    for (const Case& c : cases) EXPECT_EQ(hitTest(window, c.point), c.expected) << c.where;

    // With a menu-bar strip under the title, the strip answers HTMENU.
    object->MenuBarHeight = 20;
    // SWP_FRAMECHANGED makes the window recompute its frame with the 20-pixel strip, which then
    // spans y 28 to 48.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    win_testing::pumpPending();
    // y 38 is in the strip, y 14 is still title, and y 53 is past the strip, in the client.
    EXPECT_EQ(hitTest(window, POINT{f.w / 2, 28 + 10}), HTMENU);
    EXPECT_EQ(hitTest(window, POINT{f.w / 2, 14}), HTCAPTION);
    EXPECT_EQ(hitTest(window, POINT{f.w / 2, 28 + 25}), HTCLIENT);
}

TEST_F(FrameTest, BordersTitleAndCaptionButtonsShowTheSkinsPictures)
{
    // The pointer is shared by every test on the display: one left over a caption button would
    // show its hover cell.
    SetCursorPos(1023, 767);
    auto form = makeForm();
    form->SetCaption(L"Pixels");
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    TSkinData* skin = form->SkinData1;
    Frame f = frameOf(window);

    // The active pass comes first. In the inactive pass a second skinned form is shown and takes
    // the activation. other is destroyed at the end of that pass.
    for (bool active : {true, false}) {
        toolkit::TOwned<toolkit::TForm> other;
        if (!active) {
            other = makePlainForm(600, 400, 200, 150);
            ASSERT_NE(showSkinned(other.get()), nullptr);
        }
        win_testing::pumpUntilPainted(window);
        ASSERT_EQ(object->Active != 0, active);
        int frame = active ? 1 : 2;
        core::Bitmap shot = win_testing::captureWindow(window);
        // The pieces are rebuilt at the window's sizes. The side borders are 4 wide and full
        // height, and the top and bottom pieces span the f.w-8 between them. Their x is therefore
        // the window x minus 4: f.w-130 maps to f.w-134, and f.w/2 to f.w/2-4. The right border
        // starts at f.w-4, so window x f.w-2 is piece x 2.
        core::Bitmap left = piece(*skin->LeftBorder, false, 4, f.h, frame);
        core::Bitmap right = piece(*skin->RightBorder, false, 4, f.h, frame);
        core::Bitmap bottom = piece(*skin->BottomBorder, true, f.w - 8, 5, frame);
        core::Bitmap top = piece(*skin->TopBorder, true, f.w - 8, 28, frame);
        const char* state = active ? "active" : "inactive";
        EXPECT_TRUE(win_testing::pixelIs(shot, 1, f.h / 2, pieceColour(left, 1, f.h / 2))) << state;
        EXPECT_TRUE(win_testing::pixelIs(shot, 3, 40, pieceColour(left, 3, 40))) << state;
        EXPECT_TRUE(win_testing::pixelIs(shot, f.w - 2, f.h / 2, pieceColour(right, 2, f.h / 2))) << state;
        EXPECT_TRUE(win_testing::pixelIs(shot, f.w / 2, f.h - 2, pieceColour(bottom, f.w / 2 - 4, 3))) << state;
        // Rows 2, 14 and 27 sample the top, middle and last row of the 28-pixel title.
        for (int y : {2, 14, 27})
            EXPECT_TRUE(win_testing::pixelIs(shot, f.w - 130, y, pieceColour(top, f.w - 134, y))) << state << " y " << y;

        // Caption buttons: cell 1 active, cell 4 (inactive) when the window is not.
        for (int action : {core::caClose, core::caMaximize, core::caMinimize}) {
            // For each caption button, samples every third pixel two pixels inside its cell and
            // compares it with the skin's strip.
            TWinSysButton* button = buttonOf(object, action);
            ASSERT_NE(button, nullptr) << action;
            const core::TDataSkinSysButton* element = button->Element();
            int cw = button->CellWidth();
            int cell = active ? 1 : 4;
            int checked = 0;
            for (int y = 2; y < button->CellHeight() - 2; y += 3) {
                for (int x = 2; x < cw - 2; x += 3) {
                    // Cells are numbered from 1, so cell n starts at column (n-1)*cw of the strip.
                    COLORREF expected = colourAt(element->Bitmap, (cell - 1) * cw + x, y);
                    // Magenta pixels in the strip are skipped, since the window does not show them
                    // as magenta.
                    if (isMagenta(expected)) continue;
                    EXPECT_TRUE(win_testing::pixelIs(shot, button->Rect.left + x, button->Rect.top + y, expected))
                        << state << " action " << action;
                    ++checked;
                }
            }
            // More than 20 opaque samples per button, so a button that is mostly magenta cannot
            // pass with only a handful of checks.
            EXPECT_GT(checked, 20) << action;
        }

        // The caption text: pixels inside its rectangle differ from the bare title picture.
        RECT text = object->CaptionTextRect;
        // Counts the pixels of the caption text rectangle that differ from the bare title piece. x
        // starts at 4 at least, so the piece x, which is x-4, never goes negative.
        int differing = 0;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = std::max<LONG>(text.left, 4); x < text.right; ++x)
                differing += colourAt(shot, x, y) != pieceColour(top, x - 4, y);
        EXPECT_GT(differing, 30) << state;
    }
}

TEST_F(FrameTest, TheRegionFollowsTheMagentaPixelsOfTheBorderPieces)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    TSkinData* skin = form->SkinData1;
    Frame f = frameOf(window);
    // GetWindowRgn needs an existing region to copy into, so an empty one is created first.
    // COMPLEXREGION means the result is not a plain rectangle.
    win_testing::GdiObject region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(GetWindowRgn(window, static_cast<HRGN>(region.get())), COMPLEXREGION);
    auto inside = [&](int x, int y) { return PtInRegion(static_cast<HRGN>(region.get()), x, y) != FALSE; };

    core::Bitmap left = piece(*skin->LeftBorder, false, 4, f.h, 1);
    core::Bitmap right = piece(*skin->RightBorder, false, 4, f.h, 1);
    core::Bitmap top = piece(*skin->TopBorder, true, f.w - 8, 28, 1);
    int outsideCount = 0;
    // The 12 by 10 corner areas at both top corners. Columns below 4 come from the side piece and
    // the rest from the top piece, offset by 4. On the right, window column f.w-1-x maps to
    // side-piece column 3-x.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            COLORREF expectedLeft = x < 4 ? pieceColour(left, x, y) : pieceColour(top, x - 4, y);
            EXPECT_EQ(inside(x, y), !isMagenta(expectedLeft)) << "top-left " << x << "," << y;
            int rx = f.w - 1 - x;
            COLORREF expectedRight = x < 4 ? pieceColour(right, 3 - x, y) : pieceColour(top, rx - 4, y);
            EXPECT_EQ(inside(rx, y), !isMagenta(expectedRight)) << "top-right " << rx << "," << y;
            outsideCount += !inside(x, y);
        }
    }
    EXPECT_GT(outsideCount, 3);  // the corners really are cut
    EXPECT_FALSE(inside(0, 0));
    EXPECT_FALSE(inside(f.w - 1, 0));
    EXPECT_TRUE(inside(f.w / 2, f.h / 2));
    EXPECT_TRUE(inside(f.w / 2, 0));
    // The bottom piece is opaque in this skin: its corners stay.
    EXPECT_TRUE(inside(0, f.h - 1));
    // Together with the line above, checks that both bottom corners are inside the region.
    EXPECT_TRUE(inside(f.w - 1, f.h - 1));

    // A new size gets a new region with its corners where the window now ends.
    SetWindowPos(window, nullptr, 0, 0, f.w + 60, f.h + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The resize is processed before the region is read again; the region must be rebuilt for the
    // new size.
    win_testing::pumpPending();
    ASSERT_EQ(GetWindowRgn(window, static_cast<HRGN>(region.get())), COMPLEXREGION);
    // f.w+59 is the new last column, and its top pixel must be cut like the old corner.
    EXPECT_FALSE(inside(f.w + 59, 0));
    EXPECT_TRUE(inside(f.w + 50, f.h + 30));
    // RegionWidth records the width the current region was built for.
    EXPECT_EQ(object->RegionWidth, f.w + 60);
}

TEST_F(FrameTest, CaptionButtonsShowByTheirVisibilityCodes)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();

    TWinSysButton* maximise = buttonOf(object, core::caMaximize);
    ASSERT_NE(maximise, nullptr);
    // Before maximising, the button in the maximise place is the one with bvNotMaximized.
    EXPECT_EQ(maximise->Element()->Visibility, core::bvNotMaximized);
    RECT maximisePlace = maximise->Rect;
    EXPECT_TRUE(buttonOf(object, core::caClose) && buttonOf(object, core::caMinimize) && buttonOf(object, core::caSysMenuIcon));
    EXPECT_TRUE(maximise->Enabled);

    // Maximised: the restore button (Visibility 1) takes the maximise button's place.
    SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // After SC_MAXIMIZE the lookup by action returns a different element, the one with
    // bvMaximized, at the same width and the same distance from the right edge.
    win_testing::pumpUntilPainted(window);
    ASSERT_TRUE(IsZoomed(window));
    EXPECT_EQ(object->ShowState, ssMaximized);
    TWinSysButton* restore = buttonOf(object, core::caMaximize);
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->Element()->Visibility, core::bvMaximized);
    RECT restoreRect = restore->Rect;
    RECT wr;
    GetWindowRect(window, &wr);
    EXPECT_EQ(restoreRect.right - restoreRect.left, maximisePlace.right - maximisePlace.left);
    EXPECT_EQ((wr.right - wr.left) - restoreRect.left, 49);  // Xcoord from the right edge, as the maximise button
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    win_testing::pumpUntilPainted(window);
    // Restoring brings the bvNotMaximized element back.
    EXPECT_EQ(buttonOf(object, core::caMaximize)->Element()->Visibility, core::bvNotMaximized);

    struct Case {
        const char* what;
        toolkit::TFormBorderStyle style;
        toolkit::TBorderIcons icons;
        bool close, maximise, minimise, icon;
        bool maximiseEnabled;
    };
    using toolkit::biMaximize;
    using toolkit::biMinimize;
    using toolkit::biSystemMenu;
    // A dialog frame shows only the close button. A single frame with the system menu only adds
    // the icon. A minimise box alone shows the maximise button too, but disabled. Without a system
    // menu there is no close button, but the icon still shows.
    const Case cases[] = {
        {"dialog frame", toolkit::bsDialog, {biSystemMenu}, true, false, false, false, false},
        {"single frame, system menu only", toolkit::bsSingle, {biSystemMenu}, true, false, false, true, false},
        {"minimise box without maximise box", toolkit::bsSingle, {biSystemMenu, biMinimize}, true, true, true, true, false},
        {"no system menu", toolkit::bsSingle, {}, false, false, false, true, false},
    };
    int top = 420;
    for (const Case& c : cases) {
        auto other = makePlainForm(80, top, 300, 120, c.style);
        other->SetBorderIcons(c.icons);
        TVerOruzForm* skinned = showSkinned(other.get());
        ASSERT_NE(skinned, nullptr) << c.what;
        EXPECT_EQ(buttonOf(skinned, core::caClose) != nullptr, c.close) << c.what;
        EXPECT_EQ(buttonOf(skinned, core::caMaximize) != nullptr, c.maximise) << c.what;
        EXPECT_EQ(buttonOf(skinned, core::caMinimize) != nullptr, c.minimise) << c.what;
        EXPECT_EQ(buttonOf(skinned, core::caSysMenuIcon) != nullptr, c.icon) << c.what;
        // Enabled is read only where a maximise button is expected to exist.
        if (c.maximise) {
            EXPECT_EQ(buttonOf(skinned, core::caMaximize)->Enabled != 0, c.maximiseEnabled) << c.what;
        }
    }
}

// Answers WM_SKINBUTTONVISIBLE for code 1500 (with the button's action) and no other.
struct VisibilityAnswer {
    // The form's window procedure from before the hook; every other message goes on to it.
    toolkit::TWndMethod previous;
    WPARAM askedCode = 0;
    LPARAM askedAction = -1;
    void handle(toolkit::TMessage& m)
    {
        if (m.Msg == WM_SKINBUTTONVISIBLE) {
            askedCode = m.WParam;
            askedAction = m.LParam;
            // Only code 1500 gets the answer 1, so 1400 stands for a window that says no.
            m.Result = m.WParam == 1500 ? 1 : 0;
            return;
        }
        previous(m);
    }
};

TEST_F(FrameTest, VisibilityCodesAsOneTable)
{
    VisibilityAnswer answer;
    auto form = makeForm();  // sizeable, with minimise and maximise boxes and a system menu
    TVerOruzForm* full = showSkinned(form.get());
    ASSERT_NE(full, nullptr);
    // The old procedure is saved before SetWindowProc replaces it, so that handle always has
    // somewhere to pass other messages.
    answer.previous = form->WindowProc();
    form->SetWindowProc(toolkit::TWndMethod(&answer, &VisibilityAnswer::handle));
    auto dialog = makePlainForm(560, 120, 260, 160, toolkit::bsDialog);  // dialog frame, help button only
    dialog->SetBorderIcons({toolkit::biSystemMenu, toolkit::biHelp});
    TVerOruzForm* help = showSkinned(dialog.get());
    ASSERT_NE(help, nullptr);
    // These two asserts make sure the dialog has a dialog frame and the context-help flag, which
    // the help rows depend on.
    ASSERT_EQ(help->FrameKind, fkDialog);
    ASSERT_TRUE(help->StyleFlags & sfContextHelp);

    // The minimise button carries the codes under test: its action adds no rule of its own.
    struct Case {
        // visibility and visibility1 are written into the minimise button's element: the first
        // condition and the second condition.
        const char* what;
        int visibility;
        int visibility1;
        bool onFull;    // the sizeable window, active
        bool inactive;  // the sizeable window, inactive
        bool onHelp;    // the dialog with the help button, active
    };
    // Codes 1500 and 1400 in the first condition are settled by the window through
    // WM_SKINBUTTONVISIBLE. The help dialog has no such handler, so they stay hidden there. The
    // same codes in the second condition never ask and act like bvAlways. Code 500 shows
    // everywhere and code 3000 nowhere.
    const Case cases[] = {
        {"active", core::bvActive, core::bvAlways, true, false, true},
        {"inactive", core::bvInactive, core::bvAlways, false, true, false},
        {"never", core::bvNever, core::bvAlways, false, false, false},
        {"no maximise box", core::bvNoMaxBox, core::bvAlways, false, false, true},
        {"no minimise box", core::bvNoMinBox, core::bvAlways, false, false, true},
        {"help only", core::bvHelpOnly, core::bvAlways, false, false, true},
        {"help as second condition", core::bvAlways, core::bvHelpOnly, false, false, true},
        {"minimise or maximise box", core::bvMinOrMaxBox, core::bvAlways, true, true, false},
        {"MDI maximised bar", core::bvMdiMaximized, core::bvAlways, false, false, false},
        {"second condition repeats the first", core::bvAlways, core::bvMdiMaximized, true, true, true},
        {"dialog frame", core::bvDialog, core::bvAlways, false, false, true},
        {"always (201 to 999)", 500, core::bvAlways, true, true, true},
        {"unknown code", 3000, core::bvAlways, false, false, false},
        {"second condition none", core::bvAlways, core::bvNone, false, false, false},
        {"the window says yes", 1500, core::bvAlways, true, true, false},
        {"the window says no", 1400, core::bvAlways, false, false, false},
        {"second condition never asks", core::bvAlways, 1400, true, true, true},
    };
    // Saves Visibility, Visibility1 and Active, applies the row, runs UpdateButtonVisibility and
    // restores everything. Each call therefore starts from the window's real state.
    auto shown = [](TVerOruzForm* object, const Case& c, bool active) {
        TWinSysButton* button = buttonOf(object, core::caMinimize, false);
        if (!button) return false;
        core::TDataSkinSysButton* element = button->Element();
        int saved = element->Visibility;
        int saved1 = element->Visibility1;
        element->Visibility = c.visibility;
        element->Visibility1 = c.visibility1;
        std::uint8_t wasActive = object->Active;
        object->Active = active ? 1 : 0;
        object->UpdateButtonVisibility();
        bool visible = button->Visible != 0;
        object->Active = wasActive;
        element->Visibility = saved;
        element->Visibility1 = saved1;
        return visible;
    };
    // Each row is checked three times: the sizeable window active and inactive, and the help
    // dialog active.
    for (const Case& c : cases) {
        EXPECT_EQ(shown(full, c, true), c.onFull) << c.what;
        EXPECT_EQ(shown(full, c, false), c.inactive) << c.what << ", inactive";
        EXPECT_EQ(shown(help, c, true), c.onHelp) << c.what << ", help dialog";
    }
    // The window was asked with the code and the button's action.
    answer.askedCode = 0;
    // cases[14] is the "window says yes" row. Running it alone after clearing askedCode shows the
    // question carried code 1500 and the minimise action.
    shown(full, cases[14], true);
    EXPECT_EQ(answer.askedCode, 1500u);
    EXPECT_EQ(answer.askedAction, core::caMinimize);
}

}  // namespace
