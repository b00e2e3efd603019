// BMP files: a reader for every Windows and OS/2 variant, and a 24-bit writer.
//
// Reading accepts the file header "BM" followed by any of these information headers:
//   12 bytes      OS/2 1.x core header (16-bit sizes, 3-byte palette entries, always bottom-up)
//   40, 52, 56    the Windows header, optionally with its colour masks inside (52/56)
//   108, 124      the V4 and V5 headers (colour space data ignored)
//   16..64        other sizes: the OS/2 2.x header, cut after any field; missing fields are 0
// with 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed, RLE8, RLE4 or with colour masks.
// The result is always a Bgr24 top-down Bitmap; alpha, colour spaces and resolution are ignored.
//
// Decisions where files in the wild differ from the format's letter:
// - bfOffBits is honoured when it lies at or beyond the end of the headers; when it is 0 or
//   points into the headers, the pixels are taken to start right after the palette.
// - A palette shorter than promised (cut by bfOffBits or by the end of the file) is read as far
//   as it goes; missing entries, and indices beyond the palette, are black.
// - Colour fields narrower than 8 bits are widened by repeating their bits (5-bit 31 -> 255, as
//   Windows does for 5-5-5 and 5-6-5); wider fields keep their top 8 bits.
// - Uncompressed pixel data may lack the padding of its last row; anything shorter is an error.
// - RLE: pixels the stream skips (delta, early end of line or bitmap) get palette entry 0. A run
//   or delta that leaves the row or the bitmap is damaged data. A stream that stops before its
//   end-of-bitmap mark is accepted only when it has already reached the end of the last row;
//   otherwise the file is truncated.
// Every size is checked with checkPictureSize and against the data before anything is allocated.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/print_density.h"

namespace core {

// Decodes any Windows or OS/2 BMP into a Bgr24 top-down bitmap. `name` (usually the file path)
// starts every error message. Throws FormatError.
Bitmap decodeBmp(std::span<const std::uint8_t> data, const std::string& name);

// readFile + decodeBmp. Throws FileError or FormatError.
Bitmap readBmpFile(const std::string& path);

// The picture size a BMP file's headers declare, validated as decodeBmp validates them, from
// the first kBmpHeaderBytes of the file (or the whole file when it is shorter): the size is known
// before the file is read or any pixel allocated. Throws FormatError.
struct BmpSize {
    int width = 0;
    int height = 0;
};
constexpr std::size_t kBmpHeaderBytes = 150;  // file header, V5 header, colour masks
BmpSize bmpPictureSize(std::span<const std::uint8_t> headerBytes, const std::string& name);
// The same for a file: reads its first kBmpHeaderBytes. Throws FileError or FormatError.
BmpSize readBmpPictureSize(const std::string& path);

// Bytes of the 24-bit BMP file encodeBmp24 writes for a picture of this size.
std::uint64_t bmp24FileBytes(int width, int height);

// A 24-bit bottom-up BMP: 14-byte file header, 40-byte info header (biSizeImage filled in,
// resolution 0 = unspecified unless a density is given, no palette), rows padded to 4 bytes with
// zeros. Takes Bgr24 or Bgra32 pixels (the fourth byte is dropped). Throws Error for an empty
// picture or one too large for the 32-bit size fields of the format.
std::vector<std::uint8_t> encodeBmp24(const BitmapRef& bitmap, PrintDensity density = {});

// encodeBmp24 + writeFileReplacing. Throws Error or FileError.
void writeBmpFile(const std::string& path, const BitmapRef& bitmap);

}  // namespace core
