// JPEG reading and writing through libjpeg, row by row or whole pictures.
//
// Decoding: full size, the accurate integer inverse transform, block smoothing and fancy
// upsampling on (the library's defaults), into 24-bit BGR. Grayscale comes out as gray BGR
// pixels; CMYK and YCCK (Adobe's inverted or plain) are converted to RGB. A file that ends early
// is an error (FormatError Truncated), not a picture padded with grey, whether it is cut or its
// coded data stops at an end marker before the last row; a single-scan Huffman-coded file that
// lacks only its closing EOI marker holds every pixel and decodes. Damage libjpeg decodes past
// is reported through warning(). More than kMaxJpegScans scans are refused (TooLarge), and a
// failing read is a FileError, not a short file.
// Encoding: baseline JFIF, YCbCr, the library's default parameters at quality 90 with the
// baseline quantisation tables forced; never progressive.
// libjpeg reports errors by a jump out of its own code; that jump lands in a small guard just
// above the library call and becomes a core::FormatError after the library's frames are left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/print_density.h"

namespace core {

constexpr int kJpegQuality = 90;

// Files with more scans are refused. A progressive file has about ten; each scan costs a pass
// over every coefficient, so a small hostile file with thousands would take minutes.
constexpr int kMaxJpegScans = 100;

// The longest side a JPEG file can have (libjpeg's JPEG_MAX_DIMENSION).
constexpr int kMaxJpegSide = 65500;

class JpegDecoder {
public:
    // Reads the header; `name` starts every error message. The data must outlive the decoder.
    // Throws FormatError (and refuses sizes we cannot hold). Decompression starts with the
    // first rows read, so a caller can weigh workingBytes() before libjpeg allocates them.
    JpegDecoder(std::span<const std::uint8_t> data, const std::string& name);
    // Shrink on load: given the picture's full size, returns 1, 2, 4 or 8, and the picture is
    // decoded at that fraction of its size (rounded up) by libjpeg's scaled inverse transform,
    // which skips most of the work of the full-size one. Empty: full size.
    using ScaleChoice = std::function<int(int width, int height)>;

    // Reads the file as decoding goes, so decoding starts at once and no copy of the file is
    // held. Throws FileError when it cannot be opened.
    explicit JpegDecoder(const std::string& path, const ScaleChoice& scale = {});
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    int width() const;
    int height() const;
    int nextRow() const;  // rows decoded so far
    // libjpeg's memory for this picture at its peak (all coefficients of a multi-scan file).
    std::uint64_t workingBytes() const;
    // Empty, or the file's name and libjpeg's first complaint about damaged data it decoded
    // past ("Corrupt JPEG data: …"): the picture is whole but may show the damage.
    std::string warning() const;
    // Decodes up to maxRows further rows into rows nextRow().. of `target` (Bgr24, at least
    // width() x height()). Returns the number of rows decoded; throws FormatError.
    int readRows(const BitmapRef& target, int maxRows);
    // Decodes up to `count` further rows into rows[0], rows[1], … (each width() BGR pixels).
    int readRows(std::uint8_t* const* rows, int count);

    struct State;

private:
    void create();  // the libjpeg object with our error trap
    void start(const ScaleChoice& scale = {});  // header, settings (the scale), size check
    void begin();   // decompression started (once)
    std::unique_ptr<State> state_;
};

// The whole picture from a decoder that has not produced any rows yet; `warning`, when given,
// receives the decoder's warning() (see above).
Bitmap decodeAll(JpegDecoder& decoder, std::string* warning = nullptr);
// Whole pictures. `warning`, when given, receives the decoder's warning() (see above).
Bitmap decodeJpeg(std::span<const std::uint8_t> data, const std::string& name);
Bitmap readJpegFile(const std::string& path, std::string* warning = nullptr);

class JpegEncoder {
public:
    // A given density goes into the JFIF header in dots per inch; without one the header keeps
    // the library's default (no unit, aspect ratio 1:1).
    JpegEncoder(int width, int height, int quality = kJpegQuality, PrintDensity density = {});
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    void writeRow(const std::uint8_t* bgr);  // the next of height rows, width BGR pixels
    std::vector<std::uint8_t> finish();      // after the last row: the whole file

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Bgr24 or Bgra32 pictures.
std::vector<std::uint8_t> encodeJpeg(const BitmapRef& bitmap, int quality = kJpegQuality, PrintDensity density = {});
void writeJpegFile(const std::string& path, const BitmapRef& bitmap);

}  // namespace core
