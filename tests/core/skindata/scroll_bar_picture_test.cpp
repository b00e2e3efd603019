// The skinned scroll bar as pixels: parts, the dragged thumb, the drop-down list's tracked
// position, and which cell of which picture lands where, read back from the composed bar.
#include <gtest/gtest.h>

#include "core/image/blit.h"
#include "core/skindata/scroll_bar_picture.h"

namespace {

using namespace core;

constexpr int kCell = 16;  // cell size of the test picture, equal to the arrow size
constexpr Colour kFace = rgb(1, 2, 3);

Colour cellColour(int cell) { return rgb(cell * 10, 200, 0); }
Colour trackColour(int cell) { return rgb(0, 0, cell * 50); }
Colour thumbColour(int cell) { return rgb(0, cell * 60, 255); }

// A picture of `cells` flat cells side by side; the top-left pixel of each is the key colour
// when `keyedCorner`.
TDataSkinObject cells(const char* name, int cells, int cellWidth, int height, Colour (*colour)(int), bool keyedCorner)
{
    TDataSkinObject element(name);
    Bitmap pixels(cells * cellWidth, height);
    for (int cell = 1; cell <= cells; ++cell) {
        fillRect(pixels.ref(), Rect{(cell - 1) * cellWidth, 0, cell * cellWidth, height}, colour(cell));
        if (keyedCorner) fillRect(pixels.ref(), Rect{(cell - 1) * cellWidth, 0, (cell - 1) * cellWidth + 1, 1}, kKeyColour);
    }
    element.Bitmap = SkinPicture(std::move(pixels), 24);
    element.Frame = cells;
    element.Trans = 1;
    return element;
}

Colour pixelAt(const Bitmap& bar, int x, int y)
{
    const std::uint8_t* p = bar.ref().pixel(x, y);
    return rgb(p[2], p[1], p[0]);
}

struct Skin {
    TDataSkinObject picture = cells("Scrollbar", kScrollbarCells, kCell, kCell, cellColour, true);
    TDataSkinObject track = cells("VertScroll", kTrackCells, 4, 4, trackColour, false);
    TDataSkinObject thumb = cells("VertScrollThumb", 3, 4, 4, thumbColour, false);
    ScrollBarElements elements() const { return ScrollBarElements{&picture, &track, &thumb}; }
};

TEST(ScrollBarGeometry, PartsAlongTheBar)
{
    // Arrows of 16 on a bar of 100, thumb from 40 to 60.
    const struct {
        int p;
        int part;
    } cases[] = {{0, sbFirstArrow}, {15, sbFirstArrow}, {16, sbTrackBefore}, {39, sbTrackBefore}, {40, sbThumb},
                 {59, sbThumb},     {60, sbTrackAfter}, {83, sbTrackAfter}, {84, sbSecondArrow}, {99, sbSecondArrow}};
    for (const auto& c : cases) EXPECT_EQ(scrollBarPart(c.p, 16, 40, 60, 100), c.part) << c.p;
}

TEST(ScrollBarGeometry, DraggedThumbStaysBetweenTheArrows)
{
    const struct {
        int delta;
        int start;
    } cases[] = {{0, 40}, {10, 50}, {-10, 30}, {-100, 16}, {100, 64}};
    for (const auto& c : cases) EXPECT_EQ(draggedThumbStart(40, c.delta, 16, 100, 20), c.start) << c.delta;
    // A thumb that fills the whole track stays at the first arrow.
    EXPECT_EQ(draggedThumbStart(16, 30, 16, 40, 20), 16);
}

TEST(ScrollBarGeometry, TrackedPositionOfTheDropDownListThumb)
{
    const struct {
        int offset, track, thumb, min, max, page, position;
    } cases[] = {
        {0, 100, 20, 0, 99, 10, 0},      // at the top
        {40, 100, 20, 0, 99, 10, 44},    // 40 * 89 / 80
        {80, 100, 20, 0, 99, 10, 89},    // the end of the track: the last page
        {500, 100, 20, 0, 99, 10, 90},   // beyond: one past the last page, as the formula allows
        {-7, 100, 20, 5, 99, 10, 5},     // before the top: the minimum
        {50, 100, 20, 0, 200, 0, 100},   // no page: offset * range / track
        {500, 100, 20, 0, 200, 0, 160},  // no page, clamped to track - thumb
        {10, 20, 20, 0, 99, 10, 0},      // a thumb as long as the track: no division by zero
        {10, 0, 0, 3, 99, 0, 3},         // no track at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(trackedScrollPosition(c.offset, c.track, c.thumb, c.min, c.max, c.page), c.position)
            << c.offset << " of " << c.track;
}

TEST(ScrollBarPicture, CellsForEachStateOfAVerticalBar)
{
    Skin skin;
    struct Case {
        bool enabled;
        int part;
        bool pressed;
        int firstArrow, secondArrow, track, thumb, grip;  // cells; 0: face shows
    };
    const Case cases[] = {
        {true, sbNoPart, false, scUpArrow, scDownArrow, tcEnabled, thNormal, scVertGrip},
        {true, sbFirstArrow, true, scUpArrow + 1, scDownArrow, tcEnabled, thNormal, scVertGrip},
        {true, sbSecondArrow, false, scUpArrow, scDownArrow + 3, tcEnabled, thNormal, scVertGrip},
        {true, sbSecondArrow, true, scUpArrow, scDownArrow + 1, tcEnabled, thNormal, scVertGrip},
        {true, sbThumb, false, scUpArrow, scDownArrow, tcEnabled, thHot, scVertGrip + 2},
        {true, sbThumb, true, scUpArrow, scDownArrow, tcEnabled, thPressed, scVertGrip + 1},
        {true, sbTrackAfter, true, scUpArrow, scDownArrow, tcEnabled, thNormal, scVertGrip},
        // Disabled: the disabled track, plain arrows, no thumb and no grip.
        {false, sbSecondArrow, true, scUpArrow, scDownArrow, tcDisabled, 0, 0},
    };
    for (const Case& c : cases) {
        ScrollBarState state{true, kCell, 120, kCell, c.enabled, c.part, c.pressed, 30, 70};
        Bitmap bar = composeScrollBar(skin.elements(), kFace, state);
        ASSERT_EQ(bar.width(), kCell);
        ASSERT_EQ(bar.height(), 120);
        SCOPED_TRACE(testing::Message() << "part " << c.part << (c.pressed ? " pressed" : "") << (c.enabled ? "" : " disabled"));
        EXPECT_EQ(pixelAt(bar, 8, 8), cellColour(c.firstArrow));
        EXPECT_EQ(pixelAt(bar, 8, 111), cellColour(c.secondArrow));
        EXPECT_EQ(pixelAt(bar, 0, 0), kFace);  // the arrow's keyed corner
        EXPECT_EQ(pixelAt(bar, 8, 20), trackColour(c.track));
        EXPECT_EQ(pixelAt(bar, 8, 31), c.thumb ? thumbColour(c.thumb) : trackColour(c.track));
        EXPECT_EQ(pixelAt(bar, 8, 50), c.grip ? cellColour(c.grip) : trackColour(c.track));
    }
}

TEST(ScrollBarPicture, HorizontalBarUsesTheLeftAndRightCells)
{
    Skin skin;
    ScrollBarState state{false, 100, kCell, kCell, true, sbFirstArrow, false, 20, 80};
    Bitmap bar = composeScrollBar(skin.elements(), kFace, state);
    EXPECT_EQ(pixelAt(bar, 8, 8), cellColour(scLeftArrow + 3));
    EXPECT_EQ(pixelAt(bar, 91, 8), cellColour(scRightArrow));
    EXPECT_EQ(pixelAt(bar, 50, 8), cellColour(scHorzGrip));
    EXPECT_EQ(pixelAt(bar, 21, 8), thumbColour(thNormal));
}

TEST(ScrollBarPicture, ShortBarsSmallThumbsAndMissingPictures)
{
    Skin skin;
    // 20 pixels long: two arrows of 10; a thumb outside the bar is not drawn.
    Bitmap shortBar = composeScrollBar(skin.elements(), kFace, ScrollBarState{true, kCell, 20, kCell, true, sbNoPart, false, 15, 40});
    EXPECT_EQ(pixelAt(shortBar, 8, 9), cellColour(scUpArrow));
    EXPECT_EQ(pixelAt(shortBar, 8, 10), cellColour(scDownArrow));

    // A thumb of 14 (not longer than the grip's 16 - 2): no grip.
    Bitmap smallThumb = composeScrollBar(skin.elements(), kFace, ScrollBarState{true, kCell, 120, kCell, true, sbNoPart, false, 50, 64});
    EXPECT_EQ(pixelAt(smallThumb, 8, 57), thumbColour(thNormal));
    Bitmap gripped = composeScrollBar(skin.elements(), kFace, ScrollBarState{true, kCell, 120, kCell, true, sbNoPart, false, 50, 65});
    EXPECT_EQ(pixelAt(gripped, 8, 57), cellColour(scVertGrip));

    // No track element: the face shows between the arrows.
    ScrollBarElements noTrack = skin.elements();
    noTrack.track = nullptr;
    Bitmap faceTrack = composeScrollBar(noTrack, kFace, ScrollBarState{true, kCell, 120, kCell, true, sbNoPart, false, 30, 70});
    EXPECT_EQ(pixelAt(faceTrack, 8, 20), kFace);

    // No picture, or no size: nothing at all.
    ScrollBarElements none{};
    EXPECT_TRUE(composeScrollBar(none, kFace, ScrollBarState{true, kCell, 120}).empty());
    EXPECT_TRUE(composeScrollBar(skin.elements(), kFace, ScrollBarState{true, 0, 120}).empty());
}

TEST(ScrollBarPicture, ThicknessFollowsTheArrowSizeWhenThePictureIsForAnotherMetric)
{
    Skin skin;
    EXPECT_EQ(scrollBarThickness(skin.picture, 17), kCell);  // within 2: the picture's height
    EXPECT_EQ(scrollBarThickness(skin.picture, 18), kCell);
    EXPECT_EQ(scrollBarThickness(skin.picture, 19), 19);
    EXPECT_EQ(scrollBarThickness(skin.picture, 13), 13);
}

}  // namespace
