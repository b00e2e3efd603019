// Cropping, resampling, padding and encoding rows as they arrive.
#include "core/batch/row_pipeline.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"

namespace core {

namespace {

// The colour of every pixel outside the placement, in the JPEG row buffer and in the BMP target.
constexpr std::uint8_t kWhite = 255;

}  // namespace

RowPipeline::RowPipeline(int sourceWidth, int sourceHeight, const Framing& framing, PictureFormat output,
                         PrintDensity density)
    : framing_(framing),
      density_(density),
      plan_(framing.source.width(), framing.source.height(), framing.placement.width(), framing.placement.height())
{
    // Each rectangle must equal its intersection with its bounds, so the source region lies inside
    // the picture, the placement lies inside the target, and neither is empty.
    if (!(intersect(framing.source, Rect{0, 0, sourceWidth, sourceHeight}) == framing.source) || framing.source.empty() ||
        !(intersect(framing.placement, Rect{0, 0, framing.targetWidth, framing.targetHeight}) == framing.placement) ||
        framing.placement.empty())
        throw Error("framing " + sizeText(framing.source.width(), framing.source.height()) + " -> " +
                    sizeText(framing.placement.width(), framing.placement.height()) + " does not fit the picture");
    int innerWidth = framing.placement.width(), regionHeight = framing.source.height();
    checkPictureSize(innerWidth, regionHeight, "work bitmap");
    // Only a ring of work rows is kept, never more rows than the region has.
    workRing_ = Bitmap(innerWidth, std::min(regionHeight, plan_.workRingRows()));
    workRows_.resize(regionHeight);
    // Region row y uses ring row y modulo the ring height, so it overwrites the row one ring
    // height earlier.
    for (int y = 0; y < regionHeight; ++y) workRows_[y] = workRing_.row(y % workRing_.height());
    // Padding is white; a row the placement covers from edge to edge never shows the fill.
    std::uint8_t fill = framing.fillsTarget() ? 0 : kWhite;
    if (output == PictureFormat::Jpeg) {
        encoder_ = std::make_unique<JpegEncoder>(framing.targetWidth, framing.targetHeight, kJpegQuality, density);
        // JPEG keeps one target row buffer whose margins stay white, because only the placement
        // columns are ever written into it.
        targetRow_.assign(static_cast<std::size_t>(framing.targetWidth) * 3, fill);
    } else {
        target_ = Bitmap(framing.targetWidth, framing.targetHeight);
        // BMP makes the whole target at once; white margins are painted here, once.
        if (fill != 0)
            for (int y = 0; y < target_.height(); ++y) std::memset(target_.row(y), fill, static_cast<std::size_t>(target_.width()) * 3);
    }
}

RowPipeline::~RowPipeline() = default;

void RowPipeline::consume(int y, const std::uint8_t* row)
{
    const Rect& source = framing_.source;
    // Rows outside the source region are ignored, but callers still pass every row in order.
    if (y < source.top || y >= source.bottom) return;
    int regionRow = y - source.top;
    // The horizontal pass starts at the region's left pixel, 3 bytes each; the const_cast writes
    // into the ring that this pipeline owns.
    plan_.resampleRow(row + static_cast<std::size_t>(source.left) * 3, const_cast<std::uint8_t*>(workRows_[regionRow]));
    int done = regionRow + 1;
    // done counts the region rows in. Example: if target row 0 last needs work row 2, it is made
    // when region row 2 arrives (done = 3). A single row can release several target rows.
    while (nextInner_ < plan_.targetHeight() && plan_.lastWorkRowNeeded(nextInner_) < done) {
        int targetRow = framing_.placement.top + nextInner_;
        // White rows above the placement go out first, so the encoder receives target rows
        // strictly in order.
        emitWhiteRowsUntil(targetRow);
        plan_.resampleColumnRow(nextInner_, workRows_.data(), innerRowStart(targetRow));
        emitRow(targetRow);
        ++nextInner_;
    }
}

std::vector<std::uint8_t> RowPipeline::finish()
{
    // This pads below the placement; for BMP it only moves the counter, since the target is
    // already white there.
    emitWhiteRowsUntil(framing_.targetHeight);
    return encoder_ ? encoder_->finish() : encodeBmp24(target_.ref(), density_);
}

std::vector<std::uint8_t> RowPipeline::run(const BitmapRef& picture, const Framing& framing, PictureFormat output,
                                           PrintDensity density)
{
    // The source size is the picture's own, so the framing is checked against it.
    RowPipeline pipeline(picture.width, picture.height, framing, output, density);
    for (int y = 0; y < picture.height; ++y) pipeline.consume(y, picture.row(y));
    return pipeline.finish();
}

// Padding rows above or below the placement: all white, already so in the BMP target.
void RowPipeline::emitWhiteRowsUntil(int targetRow)
{
    // Nothing is done when the counter has already reached the row.
    if (nextTarget_ >= targetRow) return;
    if (encoder_) {
        // A separate white row is needed because targetRow_ still holds the last placement row's
        // pixels between its margins.
        std::vector<std::uint8_t> white(targetRow_.size(), kWhite);
        for (int y = nextTarget_; y < targetRow; ++y) encoder_->writeRow(white.data());
    }
    nextTarget_ = targetRow;
}

std::uint8_t* RowPipeline::innerRowStart(int targetRow)
{
    // For JPEG every target row shares one buffer; for BMP the row is the target's own.
    std::uint8_t* row = encoder_ ? targetRow_.data() : target_.row(targetRow);
    return row + static_cast<std::size_t>(framing_.placement.left) * 3;
}

void RowPipeline::emitRow(int targetRow)
{
    // For BMP the row is already in place in target_, so only the counter moves on.
    if (encoder_) encoder_->writeRow(targetRow_.data());
    nextTarget_ = targetRow + 1;
}

}  // namespace core
