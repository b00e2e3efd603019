// TSkinProgress: the bar and chunk variants, composed as pixels and copied once.
#include "skinengine/controls/progress_track.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/transform.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"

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

}  // namespace skinengine
