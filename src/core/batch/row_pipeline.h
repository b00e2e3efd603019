// The consuming half of a conversion: source rows in, top to bottom; the encoded file out.
//
// Rows outside the framing's source region are passed over; each row inside is resampled across
// as it arrives, and each target row is made (and, for JPEG, encoded) as soon as the last row its
// filter window reads is in, so only a small ring of rows is held. The framing's placement puts
// the resampled region into the target; target pixels outside it are white. With a framing that
// fills the whole target from the whole source this gives exactly the bytes of ResampleBitmap
// followed by the encoder.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/batch/framing.h"
#include "core/batch/picture_files.h"
#include "core/image/bitmap.h"
#include "core/image/print_density.h"
#include "core/image/resample.h"

namespace core {

class JpegEncoder;

class RowPipeline {
public:
    // `output` is Jpeg or Bmp. Throws FormatError(TooLarge) for work or target bitmaps we cannot hold.
    RowPipeline(int sourceWidth, int sourceHeight, const Framing& framing, PictureFormat output, PrintDensity density);
    ~RowPipeline();
    RowPipeline(const RowPipeline&) = delete;
    RowPipeline& operator=(const RowPipeline&) = delete;

    // Source row y, sourceWidth BGR pixels; rows come in order from 0 to sourceHeight - 1.
    void consume(int y, const std::uint8_t* row);
    // After the last row: the whole file.
    std::vector<std::uint8_t> finish();

    // Feeds every row of a picture that is already whole.
    static std::vector<std::uint8_t> run(const BitmapRef& picture, const Framing& framing, PictureFormat output,
                                         PrintDensity density);

private:
    void emitWhiteRowsUntil(int targetRow);
    std::uint8_t* innerRowStart(int targetRow);
    void emitRow(int targetRow);

    Framing framing_;
    PrintDensity density_;
    ResamplePlan plan_;
    Bitmap workRing_;
    std::vector<const std::uint8_t*> workRows_;  // work row of each region row, into the ring
    std::unique_ptr<JpegEncoder> encoder_;       // JPEG: rows are encoded as they are made
    std::vector<std::uint8_t> targetRow_;        // JPEG: the row being made, white outside the placement
    Bitmap target_;                              // BMP: the whole target
    int nextInner_ = 0;                          // next row of the placement to make
    int nextTarget_ = 0;                         // next target row to hand to the encoder
};

}  // namespace core
