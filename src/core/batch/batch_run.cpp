// The batch run of the main window.
#include "core/batch/batch_run.h"

#include <chrono>
#include <thread>

#include "core/batch/failure_text.h"
#include "core/batch/memory_budget.h"
#include "core/error.h"
#include "core/image/bmp.h"
#include "core/file_io.h"
#include "core/image/resample.h"

namespace core {

namespace {

void pause(const BatchCallbacks& callbacks, int milliseconds)
{
    if (callbacks.sleep) callbacks.sleep(milliseconds);
    else std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

namespace {

// The memory this picture will need, weighed from its header before it is loaded: loading, the
// holder's copy, and when the size text converts, resampling and saving too.
std::uint64_t pictureNeeds(const std::string& source, const SizeTexts& size, PictureType type,
                           const std::string& output)
{
    int sourceWidth = 0, sourceHeight = 0;
    std::uint64_t bytes = loadingBytes(source, &sourceWidth, &sourceHeight);
    bytes += pictureBytes(sourceWidth, sourceHeight);
    try {
        int width = parseInteger(size.width), height = parseInteger(size.height);
        if (width > 0 && height > 0) {
            // The result, the holder's copy of it, and the encoded file.
            bytes += resampleBytes(sourceWidth, sourceHeight, width, height) + 2 * pictureBytes(width, height);
            bytes += outputFormat(output, type) == PictureFormat::Bmp ? bmp24FileBytes(width, height)
                                                                    : pictureBytes(width, height);
        }
    } catch (const Error&) {
        // The run ends at this size once the picture is loaded (see below).
    }
    return bytes;
}

void recordFailure(BatchResult& result, const std::string& name, const std::exception& error)
{
    result.failures.push_back({name, error.what(), failureReasonText(error)});
}

}  // namespace

BatchResult runBatch(const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                     const BatchCallbacks& callbacks)
{
    SizeTexts size = splitSizeText(settings.sizeText);
    BatchResult result;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BatchEntry& entry = entries[i];
        if (!entry.selected) continue;
        std::string upper = upperAscii(entry.name);
        if (isConvertibleName(upper)) {
            std::string source = settings.sourceFolder + "/" + entry.name;
            std::string output = settings.outputFolder + "/" + upper;
            try {
                auto held = MemoryBudget::process().reserve(pictureNeeds(source, size, settings.type, output), source);
                Bitmap holder;
                std::string warning;
                // A file that vanished after the listing would leave the holder with the previous
                // picture, which would then be saved under this name: count it as failed instead.
                if (LoadPicture(source, holder, -1, -1, &warning).empty())
                    throw FileError("not found", FileErrorCode::NotFound);
                if (callbacks.holder) callbacks.holder(holder);
                int width = parseInteger(size.width);  // a bad size ends the run: not caught below
                int height = parseInteger(size.height);
                try {
                    Bitmap resampled = ResampleBitmap(holder, width, height);
                    if (callbacks.holder) callbacks.holder(resampled);
                    SavePicture(output, settings.type, resampled.ref());
                    ++result.converted;
                    if (!warning.empty())
                        result.warnings.push_back({entry.name, warning, damagedButConvertedText(warning)});
                } catch (const Error& e) {
                    recordFailure(result, entry.name, e);
                } catch (const std::bad_alloc& e) {
                    recordFailure(result, entry.name, e);
                }
            } catch (const FormatError& e) {
                recordFailure(result, entry.name, e);
            } catch (const FileError& e) {
                recordFailure(result, entry.name, e);
            } catch (const std::bad_alloc& e) {
                recordFailure(result, entry.name, e);
            }
        }
        pause(callbacks, 2);
        if (callbacks.progress) callbacks.progress(static_cast<int>(i) + 1);
        pause(callbacks, 1);
    }
    return result;
}

std::string batchMessage(const BatchResult& result)
{
    std::string text = "  图片已经转换完毕!  ";
    if (!result.failures.empty()) {
        text += "\n\n" + std::to_string(result.failures.size()) + " 个文件未能转换：";
        for (const BatchFailure& failure : result.failures) text += "\n" + failure.name + "：" + failure.shownReason;
    }
    if (!result.warnings.empty()) {
        text += "\n\n" + std::to_string(result.warnings.size()) + " 个文件的数据有损坏：";
        for (const BatchFailure& warning : result.warnings) text += "\n" + warning.name + "：" + warning.shownReason;
    }
    return text;
}

}  // namespace core
