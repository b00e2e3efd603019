// EXIF orientation through libexif's loader, with its log watched for reports of damage.
#include "core/image/exif_orientation.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-log.h>
#include <libexif/exif-utils.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/error.h"
#include "core/file_io.h"

namespace core {

namespace {

// The EXIF block is one APP1 segment (at most 64 KiB) near the start, after at most a few other
// APPn segments; a file whose first 1 MiB holds no EXIF block has none worth looking for.
constexpr std::size_t kHeadBytes = 1 << 20;

struct LogWatch {
    std::string firstDamage;  // libexif's first report of corrupt data, as text
};

extern "C" void watchLog(ExifLog*, ExifLogCode code, const char* domain, const char* format, va_list args, void* data)
{
    auto* watch = static_cast<LogWatch*>(data);
    if (code != EXIF_LOG_CODE_CORRUPT_DATA || !watch->firstDamage.empty()) return;
    // The makers' private notes are parsed too; their damage does not touch the orientation.
    if (domain && std::strncmp(domain, "ExifMnote", 9) == 0) return;
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    watch->firstDamage = text[0] ? text : "corrupt data";
}

struct Freer {
    void operator()(ExifLoader* p) const { exif_loader_unref(p); }
    void operator()(ExifData* p) const { exif_data_unref(p); }
    void operator()(ExifLog* p) const { exif_log_unref(p); }
};

}  // namespace

ExifOrientation readExifOrientation(std::span<const std::uint8_t> jpeg, const std::string& name)
{
    ExifOrientation result;
    LogWatch watch;
    std::unique_ptr<ExifLog, Freer> log(exif_log_new());
    std::unique_ptr<ExifLoader, Freer> loader(exif_loader_new());
    if (!log || !loader) return result;
    exif_log_set_func(log.get(), watchLog, &watch);
    exif_loader_log(loader.get(), log.get());
    // The loader copies what it needs; it takes a non-const pointer but does not write through it.
    std::span<const std::uint8_t> head = jpeg.first(std::min(jpeg.size(), kHeadBytes));
    exif_loader_write(loader.get(), const_cast<unsigned char*>(head.data()), static_cast<unsigned int>(head.size()));
    const unsigned char* block = nullptr;
    unsigned int blockSize = 0;
    exif_loader_get_buf(loader.get(), &block, &blockSize);
    if (!block || blockSize == 0) return result;  // no EXIF block: nothing to turn
    // Read as stored: the library's default options would also "fix" the data, adding entries
    // that a damaged block lacks.
    std::unique_ptr<ExifData, Freer> data(exif_data_new());
    if (!data) return result;
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_log(data.get(), log.get());
    exif_data_load_data(data.get(), block, blockSize);
    auto ignored = [&](const std::string& why) {
        result.orientation = Orientation::Upright;
        result.warning = name + ": EXIF data ignored (" + why + ")";
        return result;
    };
    if (!watch.firstDamage.empty()) return ignored("damaged: " + watch.firstDamage);
    // libexif gives up quietly on some damage (a directory offset beyond the block, a wrong
    // byte-order mark); every EXIF block a camera writes has entries in its first directory.
    if (data->ifd[EXIF_IFD_0]->count == 0) return ignored("damaged: its first directory cannot be read");
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry) return result;
    if (entry->format != EXIF_FORMAT_SHORT || entry->components != 1 || !entry->data || entry->size < 2)
        return ignored("the orientation is not a single number");
    int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    if (value < 1 || value > 8) return ignored("orientation " + std::to_string(value) + " is not one of 1 to 8");
    result.orientation = static_cast<Orientation>(value);
    return result;
}

ExifOrientation readExifOrientationFile(const std::string& path)
{
    FilePtr file = openForReading(path);
    std::vector<std::uint8_t> head(kHeadBytes);
    std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
    if (std::ferror(file.get())) throw FileError(path + ": read error");
    head.resize(got);
    return readExifOrientation(head, path);
}

}  // namespace core
