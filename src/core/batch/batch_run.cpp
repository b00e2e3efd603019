// The batch run of the main window.
#include "core/batch/batch_run.h"

#include <chrono>
#include <thread>

#include "core/error.h"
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
            try {
                Bitmap holder;
                // A file that vanished after the listing would leave the holder with the previous
                // picture, which would then be saved under this name: count it as failed instead.
                if (LoadPicture(source, holder).empty()) throw FileError("not found");
                if (callbacks.holder) callbacks.holder(holder);
                int width = parseInteger(size.width);  // a bad size ends the run: not caught below
                int height = parseInteger(size.height);
                try {
                    Bitmap resampled = ResampleBitmap(holder, width, height);
                    if (callbacks.holder) callbacks.holder(resampled);
                    SavePicture(settings.outputFolder + "/" + upper, settings.type, resampled.ref());
                    ++result.converted;
                } catch (const Error& e) {
                    result.failures.push_back({entry.name, e.what()});
                }
            } catch (const FormatError& e) {
                result.failures.push_back({entry.name, e.what()});
            } catch (const FileError& e) {
                result.failures.push_back({entry.name, e.what()});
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
    if (result.failures.empty()) return text;
    text += "\n\n" + std::to_string(result.failures.size()) + " 个文件未能转换：";
    for (const BatchFailure& failure : result.failures) text += "\n" + failure.name + "：" + failure.reason;
    return text;
}

}  // namespace core
