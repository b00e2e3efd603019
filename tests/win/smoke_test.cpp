// Proof of the Win32 test harness: a real window painted through GDI, read back pixel by pixel
// under Wine, Chinese text included.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/win_test_support.h"

using namespace win_testing;

namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 160;
constexpr COLORREF kBackground = RGB(0x20, 0x60, 0xA0);
constexpr COLORREF kBox = RGB(0xF0, 0xC0, 0x10);
constexpr COLORREF kPanel = RGB(0xFF, 0xFF, 0xFF);
constexpr RECT kBoxRect{16, 16, 96, 64};  // right and bottom exclusive, as FillRect draws

// The text row: every character is placed in a cell of its own (ExtTextOut with a fixed
// advance), so the test can cut the row apart and compare single glyphs. The last character is
// U+E000, a private-use code point the CJK font has no glyph for: it shows the font's
// missing-glyph box, the thing a Chinese character must not look like.
constexpr wchar_t kText[] = L"图片批处理\xE000";
constexpr int kGlyphCount = 6;
constexpr int kMissingGlyph = 5;
constexpr int kFontHeight = 32;  // em height in pixels; cells leave room around it
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 48;
constexpr POINT kTextOrigin{24, 88};
constexpr RECT kPanelRect{16, 80, kTextOrigin.x + kGlyphCount * kCellWidth + 8, kTextOrigin.y + kCellHeight + 8};

void paintScene(HDC dc, const RECT& client, COLORREF boxColour)
{
    GdiObject background(CreateSolidBrush(kBackground));
    GdiObject box(CreateSolidBrush(boxColour));
    GdiObject panel(CreateSolidBrush(kPanel));
    FillRect(dc, &client, static_cast<HBRUSH>(background.get()));
    FillRect(dc, &kBoxRect, static_cast<HBRUSH>(box.get()));
    FillRect(dc, &kPanelRect, static_cast<HBRUSH>(panel.get()));

    // Asked for by its Windows name and its Chinese character set, the way the program asks.
    GdiObject font(CreateFontW(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, L"SimSun"));
    ASSERT_TRUE(font);
    SelectGuard selectFont(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    std::array<INT, kGlyphCount> advances;
    advances.fill(kCellWidth);
    ExtTextOutW(dc, kTextOrigin.x, kTextOrigin.y, 0, nullptr, kText, kGlyphCount, advances.data());
}

// Which pixels of a glyph cell carry ink (darker than mid grey on the white panel).
using InkMask = std::vector<bool>;

InkMask inkOfCell(const core::Bitmap& shot, int cell)
{
    InkMask mask(kCellWidth * kCellHeight);
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            COLORREF c = colourAt(shot, kTextOrigin.x + cell * kCellWidth + x, kTextOrigin.y + y);
            mask[y * kCellWidth + x] = GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
        }
    }
    return mask;
}

int inkCount(const InkMask& mask)
{
    int count = 0;
    for (bool ink : mask) count += ink;
    return count;
}

int difference(const InkMask& a, const InkMask& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

TEST(WinSmoke, WindowShowsWhatItPainted)
{
    COLORREF boxColour = kBox;
    PaintedWindow window(kClientWidth, kClientHeight,
                         [&](HDC dc, const RECT& client) { paintScene(dc, client, boxColour); });
    core::Bitmap shot = captureClient(window.hwnd());
    ASSERT_EQ(shot.width(), kClientWidth);
    ASSERT_EQ(shot.height(), kClientHeight);

    // The box's corners and the pixels just beside them: a capture shifted or flipped by even
    // one pixel fails here.
    EXPECT_TRUE(pixelIs(shot, 2, 2, kBackground));
    EXPECT_TRUE(pixelIs(shot, kBoxRect.left, kBoxRect.top, kBox));
    EXPECT_TRUE(pixelIs(shot, kBoxRect.right - 1, kBoxRect.bottom - 1, kBox));
    EXPECT_TRUE(pixelIs(shot, kBoxRect.left - 1, kBoxRect.top, kBackground));
    EXPECT_TRUE(pixelIs(shot, kBoxRect.left, kBoxRect.top - 1, kBackground));
    EXPECT_TRUE(pixelIs(shot, kBoxRect.right, kBoxRect.bottom - 1, kBackground));
    EXPECT_TRUE(pixelIs(shot, kBoxRect.right - 1, kBoxRect.bottom, kBackground));
    EXPECT_TRUE(pixelIs(shot, kPanelRect.left, kPanelRect.bottom - 1, kPanel));
    EXPECT_TRUE(pixelIs(shot, kClientWidth - 1, kClientHeight - 1, kBackground));

    // The whole-window capture holds the same client pixels at the client area's offset.
    core::Bitmap whole = captureWindow(window.hwnd());
    RECT bounds;
    GetWindowRect(window.hwnd(), &bounds);
    POINT origin{0, 0};
    ClientToScreen(window.hwnd(), &origin);
    int dx = origin.x - bounds.left, dy = origin.y - bounds.top;
    EXPECT_GT(whole.width(), kClientWidth);
    EXPECT_GT(dy, 0);  // a caption above the client area
    EXPECT_TRUE(pixelIs(whole, dx + kBoxRect.left, dy + kBoxRect.top, kBox));
    EXPECT_TRUE(pixelIs(whole, dx + kBoxRect.left - 1, dy + kBoxRect.top, kBackground));

    // A repaint shows up in the next capture: no stale pixels.
    int paints = window.paintCount();
    boxColour = RGB(0x10, 0xE0, 0x30);
    window.repaint();
    EXPECT_GT(window.paintCount(), paints);
    EXPECT_TRUE(pixelIs(captureClient(window.hwnd()), kBoxRect.left, kBoxRect.top, boxColour));
}

TEST(WinSmoke, ChineseTextRendersAsGlyphsNotBoxes)
{
    PaintedWindow window(kClientWidth, kClientHeight,
                         [](HDC dc, const RECT& client) { paintScene(dc, client, kBox); });
    core::Bitmap shot = captureClient(window.hwnd());

    std::array<InkMask, kGlyphCount> glyphs;
    for (int i = 0; i < kGlyphCount; ++i) glyphs[i] = inkOfCell(shot, i);
    const InkMask& box = glyphs[kMissingGlyph];
    // Two strokes across the em: every Chinese character has far more ink (about 140 to 250
    // pixels at this size), the missing-glyph box here about 35, an empty cell none.
    constexpr int kMinInk = 2 * kFontHeight;
    for (int i = 0; i < kMissingGlyph; ++i) {
        SCOPED_TRACE("character " + std::to_string(i + 1) + " of 图片批处理");
        EXPECT_GE(inkCount(glyphs[i]), kMinInk);
        EXPECT_GE(difference(glyphs[i], box), kMinInk) << "drawn as the missing-glyph box";
        for (int j = i + 1; j < kMissingGlyph; ++j)
            EXPECT_GE(difference(glyphs[i], glyphs[j]), kMinInk) << "same shape as character " << j + 1;
    }
}

}  // namespace
