// elementPiece: one frame of a skin element turned into pixels of any size.
#include "core/skindata/skin_elements.h"

#include "core/image/nine_slice.h"

namespace core {

Bitmap elementPiece(const TDataSkinObject& element, int width, int height, const ElementFrame& frame)
{
    if (element.Bitmap.empty() || width <= 0 || height <= 0) return {};
    PieceSource source;
    source.image = element.Bitmap.ref();
    source.margins = frame.margins ? *frame.margins : Margins(element.Margins);
    source.horizontal = frame.stacked;
    source.tiledCentre = frame.tiledCentre;
    source.frames = frame.frames;
    source.frame = frame.frame;
    return buildPieceBitmap(source, width, height);
}

}  // namespace core
