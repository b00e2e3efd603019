// TSkinProgress: the bar and chunk variants, composed as pixels and copied once. TSkinTrackBar:
// the custom-draw answers, the thumb and the channel.
#include "skinengine/controls/progress_track.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/transform.h"
#include "skinengine/controls/check_radio.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

// MulDiv as the system computes it: the product in 64 bits, rounded half away from zero.
int mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) return 0;
    long long product = static_cast<long long>(number) * numerator;
    long long half = (denominator > 0 ? denominator : -denominator) / 2;
    long long result = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(result);
}

void drawKeyedOn(const core::Bitmap& piece, core::Bitmap& target, int x, int y)
{
    if (!piece.empty()) core::copyTransparent(piece.ref(), target.ref(), x, y);
}

// The chunk variant's filled part, over a bar `height` high, `filled` wide.
void drawChunks(const core::TDataSkinObject& chunk, core::Bitmap& target, int filled, int height)
{
    const core::Bitmap& image = chunk.Bitmap;
    if (chunk.Tile == 1) {
        // Copies of the chunk side by side from x = 0, the last one cut at the filled width;
        // the strip starts after the bar's left cap and two pixels of its edge.
        core::Bitmap strip(filled, image.height());
        for (int i = 0; i <= filled / image.width(); ++i) core::copyPixels(image.ref(), strip.ref(), i * image.width(), 0);
        drawKeyedOn(strip, target, chunk.Margins.LeftWidth + 2, (height - image.height()) / 2);
        return;
    }
    // Left cap, stretched middle, right cap, all to the bar's full height; the picture's lowest
    // four rows fall outside, and it sits two pixels in from the bar's corner.
    core::Bitmap piece;
    if (filled < image.width()) {
        piece = core::Bitmap(filled, height);
        core::stretchPixels(image.ref(), piece.ref());
    } else {
        core::Margins caps{chunk.Margins.LeftWidth, 0, chunk.Margins.RightWidth, 0};
        piece = core::elementPiece(chunk, filled, height, core::ElementFrame{1, 1, false, false, &caps});
    }
    if (piece.empty() || height <= 4) return;
    core::Bitmap cut = core::copyOf(core::subView(piece.ref(), core::Rect{0, 0, filled, height - 4}));
    drawKeyedOn(cut, target, 2, 2);
}

}  // namespace

core::Bitmap ProgressPixels(const core::TDataSkinObject& bar, const core::TDataSkinObject* chunk, int width, int height,
                            int position, int low, int high, core::Colour faceColour)
{
    core::Bitmap pixels(std::max(width, 0), std::max(height, 0));
    if (pixels.empty()) return pixels;
    core::fillRect(pixels.ref(), core::Rect{0, 0, width, height}, faceColour);
    const bool chunked = bar.Style == kProgressChunkStyle;
    const int frames = chunked ? 1 : 2;
    drawKeyedOn(core::elementPiece(bar, width, height, core::ElementFrame{frames, 1, false, bar.Tile == 1}), pixels, 0, 0);
    if (high <= 0 || position <= 0) return pixels;
    if (chunked) {
        // The chunk variant measures from 0, whatever the low limit.
        int filled = mulDiv(width, position, high);
        if (chunk && !chunk->Bitmap.empty() && filled > 0) drawChunks(*chunk, pixels, filled, height);
        return pixels;
    }
    int filled = mulDiv(width, position - low, high - low);
    if (filled > 0)
        drawKeyedOn(core::elementPiece(bar, std::min(filled, width), height, core::ElementFrame{2, 2, false, bar.Tile == 1}),
                    pixels, 0, 0);
    return pixels;
}

const toolkit::TClassInfo& TSkinProgress::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinProgress", &TSkinControl::StaticClass());
    return info;
}

bool TSkinProgress::BeforeDefault(toolkit::TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT:
        if (!FSkinData || !FSkinData->Progress || FSkinData->Progress->Bitmap.empty()) return true;  // the native bar
        PaintMessage(m);
        m.Result = 0;
        return false;
    case WM_ERASEBKGND:
        m.Result = 1;
        return false;
    default:
        return TSkinControl::BeforeDefault(m);
    }
}

void TSkinProgress::DrawControl(HDC dc, const RECT& rect)
{
    const core::TDataSkinObject* bar = FSkinData ? FSkinData->Progress.get() : nullptr;
    if (!bar || bar->Bitmap.empty()) return;
    const core::TDataSkinObject* chunk = FSkinData->ProgressChunk.get();
    if (bar->Style == kProgressChunkStyle && (!chunk || chunk->Bitmap.empty())) return;
    const bool vertical = (WindowLong(FHandle, GWL_STYLE) & PBS_VERTICAL) != 0;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (vertical) std::swap(width, height);
    int position = static_cast<int>(SendMessageW(FHandle, PBM_GETPOS, 0, 0));
    int high = static_cast<int>(SendMessageW(FHandle, PBM_GETRANGE, FALSE, 0));
    int low = static_cast<int>(SendMessageW(FHandle, PBM_GETRANGE, TRUE, 0));
    core::Colour face = core::resolveColour(static_cast<core::Colour>(SkinFaceColor()), windowsSystemColours());
    core::Bitmap pixels = ProgressPixels(*bar, chunk, width, height, position, low, high, face);
    if (vertical) core::RotateLeft(pixels);
    drawPixels(dc, pixels.ref(), rect.left, rect.top);
}

// --- TSkinTrackBar ----------------------------------------------------------------------------

namespace {

// The thumb picture's cells; the thumb is always drawn with the second.
constexpr int kThumbFrames = 5;
constexpr int kThumbFrame = 2;

}  // namespace

const toolkit::TClassInfo& TSkinTrackBar::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinTrackBar", &TSkinControl::StaticClass());
    return info;
}

bool TSkinTrackBar::BeforeDefault(toolkit::TMessage& m)
{
    if (m.Msg == WM_NOTIFY || m.Msg == toolkit::CN_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
        if (!header || header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return true;
        m.Result = CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(m.LParam));
        return false;
    }
    return TSkinControl::BeforeDefault(m);
}

LRESULT TSkinTrackBar::CustomDraw(const NMCUSTOMDRAW& draw)
{
    if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    try {
        switch (draw.dwItemSpec) {
        case TBCD_THUMB:
            drawThumb(draw.hdc);
            return CDRF_SKIPDEFAULT;
        case TBCD_CHANNEL:
            drawChannel(draw.hdc);
            return CDRF_SKIPDEFAULT;
        default:
            return CDRF_DODEFAULT;  // the tick marks are the control's
        }
    } catch (...) {
        return CDRF_DODEFAULT;  // a failed skin paint leaves the part to the control
    }
}

void TSkinTrackBar::drawThumb(HDC dc)
{
    if (!IsWindow(FHandle)) return;
    RECT rect{};
    SendMessageW(FHandle, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
    const bool vertical = (WindowLong(FHandle, GWL_STYLE) & TBS_VERT) != 0;
    const core::TDataSkinObject* thumb =
        vertical && FSkinData->TrackbarThumbVert ? FSkinData->TrackbarThumbVert.get() : FSkinData->TrackbarThumbHorz.get();
    if (thumb && !thumb->Bitmap.empty()) {
        DrawFrameTransparent(dc, rect, kThumbFrames, kThumbFrame, thumb->Bitmap);
        return;
    }
    toolkit::GdiObject pen(CreatePen(PS_SOLID, 1, toolkit::ColorToRGB(static_cast<toolkit::TColor>(
                                                        FSkinData->Colours[core::ColourSlot::ButtonShadow]))));
    toolkit::SelectGuard selectPen(dc, pen.get());
    toolkit::SelectGuard selectBrush(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void TSkinTrackBar::drawChannel(HDC dc)
{
    RECT rect{};
    SendMessageW(FHandle, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rect));
    const bool vertical = (WindowLong(FHandle, GWL_STYLE) & TBS_VERT) != 0;
    const core::TDataSkinObject* vert = FSkinData->TrackVert.get();
    const core::TDataSkinObject* horz = FSkinData->Track.get();
    if (vertical && vert && !vert->Bitmap.empty()) {
        // Windows reports a vertical channel lying down (x and y exchanged): turn it back. A
        // system that reports it upright already (Wine does) is taken as it is.
        const bool lying = rect.right - rect.left > rect.bottom - rect.top;
        RECT upright = lying ? RECT{rect.top, rect.left, rect.bottom, rect.right} : rect;
        const int width = vert->Bitmap.width();
        const int channelWidth = upright.right - upright.left;
        const int x = upright.left + (width < channelWidth ? (channelWidth - width) / 2 : 0);
        core::Margins caps{0, vert->Margins.TopHeight, 0, vert->Margins.BottomHeight};
        core::Bitmap piece = core::elementPiece(*vert, width, upright.bottom - upright.top,
                                                core::ElementFrame{1, 1, false, false, &caps});
        drawPixels(dc, piece.ref(), x, upright.top);
    } else if (horz && !horz->Bitmap.empty()) {
        const int height = horz->Bitmap.height();
        const int channelHeight = rect.bottom - rect.top;
        // Half the channel's height, not the difference of the two: the channel the control
        // reports is taller than the line it shows.
        const int y = rect.top + (height < channelHeight ? channelHeight / 2 : 0);
        core::Margins caps{horz->Margins.LeftWidth, 0, horz->Margins.RightWidth, 0};
        core::Bitmap piece = core::elementPiece(*horz, rect.right - rect.left, height,
                                                core::ElementFrame{1, 1, false, false, &caps});
        drawPixels(dc, piece.ref(), rect.left, y);
    }
}

void TSkinTrackBar::SkinChange()
{
    // The control repaints its custom-drawn parts when it gets the focus and loses it again.
    HWND had = GetFocus();
    SetFocus(FHandle);
    if (had && had != FHandle) SetFocus(had);
}

}  // namespace skinengine
