// Fuzz target: a JPEG file through the console tool's whole conversion (the file source, the
// decoder, the streaming resampler on one or two threads, the encoders, the safe write). The
// first two bytes choose a small target size and the output format; the rest is the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "core/batch/convert.h"
#include "core/batch/memory_budget.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/image/jpeg.h"

namespace {

std::string folder;

void removeWorkFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A folder of our own on a memory file system where there is one, so the writes (and their
// flushes to the disk) cost little; removed when the fuzzer exits.
const std::string& workFolder()
{
    if (folder.empty()) {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path own = base / ("vellumo-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(own);
        folder = own.string();
        std::atexit(removeWorkFolder);
        // Headers that promise huge pictures are refused by the budget, as the tool refuses them.
        core::MemoryBudget::process().setTotal(256 << 20);
    }
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const std::string& work = workFolder();
    const int width = 1 + data[0] % 48;
    const int height = 1 + data[1] % 48;
    const auto type = data[0] & 0x80 ? core::PictureType::Bmp : core::PictureType::Jpeg;
    const int threads = data[1] & 0x80 ? 2 : 1;
    std::span<const std::uint8_t> file(data + 2, size - 2);
    try {
        // Valid headers of large pictures would spend the run decoding; the paths matter here.
        core::JpegDecoder header(file, "fuzz.jpg");
        if (static_cast<long long>(header.width()) * header.height() > 4'000'000) return 0;
    } catch (const core::Error&) {
    }
    const std::string source = work + "/in.jpg";
    try {
        core::writeFileReplacing(source, file);
        std::vector<std::string> warnings;
        core::ConvertRequest request{source, work + "/OUT.JPG", width, height, type, threads};
        request.warnings = &warnings;
        core::convertPicture(request);
    } catch (const core::Error&) {
    }
    return 0;
}
