// Nine-slice piece bitmaps.
#include "core/image/nine_slice.h"

#include <algorithm>

#include "core/image/blit.h"

namespace core {

Rect frameRect(int imageWidth, int imageHeight, bool horizontal, int frames, int frame)
{
    const int n = std::max(frames, 1);
    const int k = std::clamp(frame, 1, n);
    if (horizontal) {
        const int h = imageHeight / n;
        return Rect{0, (k - 1) * h, imageWidth, k * h};
    }
    const int w = imageWidth / n;
    return Rect{(k - 1) * w, 0, k * w, imageHeight};
}

void drawPiece(const PieceSource& piece, const BitmapRef& target)
{
    if (target.empty() || piece.image.empty()) return;
    const int W = target.width, H = target.height;
    const Rect f = frameRect(piece.image.width, piece.image.height, piece.horizontal, piece.frames, piece.frame);
    const BitmapRef frame = subView(piece.image, f);
    if (frame.empty()) return;

    // Margins are never negative; a target too small for both ends of an axis drops them.
    int L = std::max(piece.margins.left, 0), R = std::max(piece.margins.right, 0);
    int T = std::max(piece.margins.top, 0), B = std::max(piece.margins.bottom, 0);
    if (static_cast<long long>(L) + R > W) L = R = 0;
    if (static_cast<long long>(T) + B > H) T = B = 0;

    // Slice rectangles in the frame and in the target: column and row 0 the fixed start, 1 the
    // middle, 2 the fixed end. Source slices are cut to the frame, so a margin wider than the
    // frame reads only what the frame has, and a middle with no pixels is skipped.
    const int sx[4] = {0, L, frame.width - R, frame.width}, sy[4] = {0, T, frame.height - B, frame.height};
    const int dx[4] = {0, L, W - R, W}, dy[4] = {0, T, H - B, H};
    auto sourceRect = [&](int col, int row) { return Rect{sx[col], sy[row], sx[col + 1], sy[row + 1]}; };
    auto src = [&](int col, int row) { return subView(frame, sourceRect(col, row)); };
    auto dst = [&](int col, int row) { return subView(target, Rect{dx[col], dy[row], dx[col + 1], dy[row + 1]}); };
    // A corner is copied at its own size; when the frame is too small for it, what the frame
    // has keeps its place against the piece's outer edges.
    auto corner = [&](int col, int row) {
        const Rect wanted = sourceRect(col, row);
        const Rect have = intersect(wanted, Rect{0, 0, frame.width, frame.height});
        copyPixels(src(col, row), dst(col, row), have.left - wanted.left, have.top - wanted.top);
    };
    auto stretch = [&](int col, int row) { stretchPixels(src(col, row), dst(col, row)); };

    // Corners and edges on the left and top first, then the centre, then the right and bottom
    // ones (the target slices never overlap).
    if (L > 0 && T > 0) corner(0, 0);
    if (L > 0 && B > 0) corner(0, 2);
    if (R > 0 && T > 0) corner(2, 0);
    if (L > 0) stretch(0, 1);
    if (T > 0) stretch(1, 0);
    if (piece.tiledCentre)
        tilePixels(src(1, 1), dst(1, 1));
    else
        stretch(1, 1);
    if (R > 0 && B > 0) corner(2, 2);
    if (R > 0) stretch(2, 1);
    if (B > 0) stretch(1, 2);
}

Bitmap buildPieceBitmap(const PieceSource& piece, int width, int height)
{
    if (width <= 0 || height <= 0) return Bitmap{};
    Bitmap result(width, height, piece.image.empty() ? PixelFormat::Bgr24 : piece.image.format);
    drawPiece(piece, result.ref());
    return result;
}

}  // namespace core
