// Loading and saving a run's pictures.
#include "core/batch/picture_files.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/batch/memory_budget.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"

namespace core {

// Only the bytes 'a' to 'z' change, so the bytes of non-ASCII (UTF-8) names pass through as they
// are.
std::string upperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Both kinds of separator count; a path without one is its own name, and one ending in a separator
// gives "".
std::string finalComponent(const std::string& path)
{
    std::size_t cut = path.find_last_of(kPathSeparators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The search is for a substring, not a suffix: "photo.bmp.txt" is Bmp here although
// isConvertibleName refuses it.
PictureFormat formatOfPath(const std::string& path)
{
    std::string upper = upperAscii(finalComponent(path));
    if (upper.find(".JPG") != std::string::npos) return PictureFormat::Jpeg;
    if (upper.find(".BMP") != std::string::npos) return PictureFormat::Bmp;
    return PictureFormat::None;
}

bool isConvertibleName(const std::string& name)
{
    // Shorter names cannot hold an extension; ".jpg" alone, exactly four characters, passes.
    if (name.size() < 4) return false;
    std::string tail = upperAscii(name.substr(name.size() - 4));
    return tail == ".BMP" || tail == ".JPG";
}

PictureFormat outputFormat(const std::string& path, PictureType type)
{
    if (type == PictureType::Jpeg) return PictureFormat::Jpeg;
    if (type == PictureType::Bmp) return PictureFormat::Bmp;
    // Only the automatic type asks the name, and it can answer None, for which SavePicture writes
    // nothing.
    return formatOfPath(path);
}

std::string outputPathFor(const std::string& path, PictureFormat format)
{
    // The last four characters are cut whatever they are. "out/CAT.JPG" with Bmp gives
    // "out/CAT.bmp"; a path shorter than four gives just the extension.
    std::string base = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
    return base + (format == PictureFormat::Jpeg ? ".jpg" : ".bmp");
}

std::string sizeText(int width, int height) { return std::to_string(width) + "*" + std::to_string(height); }

void checkOutputSize(int width, int height, PictureFormat format)
{
    // The general picture cap is checked first, then the JPEG limit on each side.
    checkPictureSize(width, height, "output size " + sizeText(width, height));
    if (format == PictureFormat::Jpeg && (width > kMaxJpegSide || height > kMaxJpegSide))
        throw FormatError(FormatErrorCode::TooLarge, "output size " + sizeText(width, height) +
                                                         ": a JPEG picture is at most " +
                                                         std::to_string(kMaxJpegSide) + " pixels a side");
}

SizeTexts splitSizeText(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    // Only spaces are trimmed, not tabs; an all-blank text becomes empty and splits to two empty
    // texts.
    std::string trimmed = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    std::size_t star = trimmed.find('*');
    if (star == std::string::npos) return {"", trimmed};
    // Only the first "*" splits: "1*2*3" gives "1" and "2*3".
    return {trimmed.substr(0, star), trimmed.substr(star + 1)};
}

int parseInteger(const std::string& text)
{
    auto invalid = [&] { return Error("'" + text + "' is not a valid integer value"); };
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;  // leading blanks are allowed
    bool negative = false;
    // A single sign is taken before any "$" or "0x" prefix, so "-$10" reads as -16.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text with nothing after its blanks, sign or prefix is refused: "", "-", "$", "0x".
    if (i >= text.size()) throw invalid();
    long long value = 0;
    for (; i < text.size(); ++i) {
        int digit;
        char c = text[i];
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else throw invalid();
        value = value * base + digit;
        // Checking after each digit keeps the long long from overflowing on long digit strings.
        if (value > 0xFFFFFFFFll) throw invalid();
    }
    // Unsigned hex above INT_MAX wraps into int: "$FFFFFFFF" gives -1. Decimal "4294967295" passes
    // the loop but fails the range test below.
    if (base == 16 && !negative) return static_cast<int>(static_cast<std::uint32_t>(value));
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) throw invalid();
    return static_cast<int>(value);
}

std::uint64_t loadingBytes(const std::string& path, int* width, int* height)
{
    PictureFormat format = formatOfPath(path);
    // Both tests match LoadPicture's cases that return "", so the estimate is 0 exactly when
    // nothing would be loaded.
    if (format == PictureFormat::None || !fileExists(path)) return 0;
    int w = 0, h = 0;
    std::uint64_t bytes = 0;
    if (format == PictureFormat::Jpeg) {
        JpegDecoder decoder(path);
        w = decoder.width();
        h = decoder.height();
        // The decoder is built from the file, and its width, height and working bytes come from
        // there.
        bytes = decoder.workingBytes();
    } else {
        BmpSize size = readBmpPictureSize(path);
        w = size.width;
        h = size.height;
        std::error_code ec;
        // For BMP the file's size is counted as the reading buffer; if the size cannot be read,
        // nothing is added for it.
        std::uint64_t fileBytes = std::filesystem::file_size(toPath(path), ec);
        bytes = ec ? 0 : fileBytes;
    }
    if (width) *width = w;
    if (height) *height = h;
    // The decoded picture is added to both branches, for example 3000*2000 gives 9000 bytes a row
    // times 2000 rows.
    return bytes + pictureBytes(w, h);
}

std::string LoadPicture(const std::string& path, Bitmap& holder, int width, int height, std::string* warning)
{
    if (path.empty() || !fileExists(path)) return "";
    PictureFormat format = formatOfPath(path);
    if (format == PictureFormat::None) return "";
    // A reader that throws leaves the holder untouched, since it is assigned only at the end.
    Bitmap picture = format == PictureFormat::Jpeg ? readJpegFile(path, warning) : readBmpFile(path);
    // The size text is the source's size, taken before any resampling.
    std::string result = sizeText(picture.width(), picture.height());
    // Resampling runs only when both sides are given (0 or more); the defaults of -1 keep the
    // source size.
    if (width >= 0 && height >= 0) picture = ResampleBitmap(picture, width, height);
    holder = std::move(picture);
    return result;
}

std::string SavePicture(const std::string& path, PictureType type, const BitmapRef& picture)
{
    PictureFormat format = outputFormat(path, type);
    if (format == PictureFormat::None) return "";
    // The returned path is the one actually written, with the extension chosen for the format, not
    // the path passed in.
    std::string target = outputPathFor(path, format);
    if (format == PictureFormat::Jpeg) writeJpegFile(target, picture);
    else writeBmpFile(target, picture);
    return target;
}

}  // namespace core
