// The rules of loading and saving a run's pictures: format from the name, output names, size texts.
//
// Format tests look at the upper-cased file name (ASCII letters only), the last component of the
// path, and find ".JPG" anywhere in it before ".BMP" ("x.jpg.bmp" is a JPEG). The folders above
// do not count: a BMP inside a folder named "pics.jpg" is a BMP, and an output folder named
// "out.jpg" does not turn BMP output into JPEG. Files are opened under the path as given (names
// may be case-sensitive). Saving never deletes first: the
// new file is written beside the target and renamed over it when complete.
#pragma once

#include <cstdint>
#include <string>

#include "core/image/bitmap.h"

namespace core {

// Output type of a run: 1 keeps the source's format, 2 writes JPEG, 3 writes BMP.
enum class PictureType { Automatic = 1, Jpeg = 2, Bmp = 3 };

enum class PictureFormat { None, Jpeg, Bmp };

std::string upperAscii(std::string text);

// Separators that end a folder name in the paths of a run: the backslash too, since Windows
// paths use it and the desktop program joins with "/" after a folder text ending in either.
inline constexpr const char* kPathSeparators = "/\\";

// The file name: what follows the last separator.
std::string finalComponent(const std::string& path);

// JPEG when the upper-cased file name contains ".JPG", else BMP when it contains ".BMP".
PictureFormat formatOfPath(const std::string& path);

// A run converts a file when its upper-cased name ends in exactly ".BMP" or ".JPG".
bool isConvertibleName(const std::string& name);

// The format SavePicture writes for this path and type (None: nothing is written).
PictureFormat outputFormat(const std::string& path, PictureType type);

// The path with its last four characters replaced by ".jpg" or ".bmp".
std::string outputPathFor(const std::string& path, PictureFormat format);

// "W*H".
std::string sizeText(int width, int height);

// Throws FormatError(TooLarge) when a picture of this size cannot be made or written in
// `format`: over the picture cap, or a side longer than a JPEG file can hold.
void checkOutputSize(int width, int height, PictureFormat format);

// A size text split at its first "*" after trimming blanks: without "*", the width text is
// empty and the height text is the whole text.
struct SizeTexts {
    std::string width;
    std::string height;
};
SizeTexts splitSizeText(const std::string& text);

// A decimal (or $hex) integer as the classic string-to-integer conversion reads it; throws
// core::Error "'text' is not a valid integer value" otherwise.
int parseInteger(const std::string& text);

// Loads a JPEG or BMP file into `holder` and returns its size text ("3000*2000"). Returns ""
// and leaves the holder unchanged when no file exists or the path names neither format. When
// width and height are both 0 or more, the picture is resampled to that size on the way.
// Throws the reader's FormatError / FileError otherwise. `warning`, when given, receives a line
// naming the file when its data was damaged but decoded (empty otherwise).
std::string LoadPicture(const std::string& path, Bitmap& holder, int width = -1, int height = -1,
                        std::string* warning = nullptr);

// The memory LoadPicture will need for this file (the reader's buffers and the picture), from
// its header alone, and the picture's size; 0 when LoadPicture would load nothing. Throws the
// reader's FormatError / FileError for a header it refuses.
std::uint64_t loadingBytes(const std::string& path, int* width = nullptr, int* height = nullptr);

// Writes the picture as JPEG (quality 90) or 24-bit BMP, choosing the format from the type and
// the path, under the path with its extension replaced. Returns the path written, or "" when
// the type is automatic and the path names neither format. Throws FileError on failure; an
// existing file of that name is kept unless the new one is complete.
std::string SavePicture(const std::string& path, PictureType type, const BitmapRef& picture);

}  // namespace core
