// One picture through decode, resample and encode, streamed for JPEG sources.
#include "core/batch/convert.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"

namespace core {

namespace {

// Rows flow decoder -> row pass -> column pass -> encoder. The decoder publishes how many source
// rows are ready; the consumer resamples those rows and emits every target row whose source
// rows are all done. With one thread the two sides simply alternate.
class StreamingJob {
public:
    StreamingJob(JpegDecoder& decoder, const ConvertRequest& request, PictureFormat output)
        : decoder_(decoder), request_(request), output_(output),
          source_(decoder.width(), decoder.height()), sourceRef_(source_.ref())
    {
        checkPictureSize(request.width, decoder.height(), "work bitmap");
    }

    std::vector<std::uint8_t> run()
    {
        if (request_.threads <= 1) {
            prepare();
            while (decoder_.nextRow() < decoder_.height()) {
                decoder_.readRows(sourceRef_, 16);
                consume(decoder_.nextRow());
            }
            return finish();
        }
        std::thread consumer([this] { consumeOnThread(); });
        try {
            while (decoder_.nextRow() < decoder_.height() && !stop_) {
                decoder_.readRows(sourceRef_, 16);
                publish(decoder_.nextRow(), false);
            }
        } catch (...) {
            publish(ready_, true);
            consumer.join();
            throw;
        }
        consumer.join();
        if (consumerError_) std::rethrow_exception(consumerError_);
        return std::move(result_);
    }

private:
    void prepare()
    {
        plan_ = std::make_unique<ResamplePlan>(source_.width(), source_.height(), request_.width, request_.height);
        work_ = Bitmap(request_.width, source_.height());
        workRef_ = work_.ref();
        targetRow_.assign(static_cast<std::size_t>(request_.width) * 3 + 16, 0);
        if (output_ == PictureFormat::Jpeg) encoder_ = std::make_unique<JpegEncoder>(request_.width, request_.height);
        else target_ = Bitmap(request_.width, request_.height);
    }

    // Resamples source rows up to `available` and emits every target row that is complete.
    void consume(int available)
    {
        for (; rowsDone_ < available; ++rowsDone_) plan_->resampleRow(sourceRef_.row(rowsDone_), workRef_.row(rowsDone_));
        while (nextTarget_ < request_.height && plan_->lastWorkRowNeeded(nextTarget_) < rowsDone_) {
            if (encoder_) {
                plan_->resampleColumnRow(nextTarget_, workRef_, targetRow_.data());
                encoder_->writeRow(targetRow_.data());
            } else {
                plan_->resampleColumnRow(nextTarget_, workRef_, target_.row(nextTarget_));
            }
            ++nextTarget_;
        }
    }

    std::vector<std::uint8_t> finish()
    {
        return encoder_ ? encoder_->finish() : encodeBmp24(target_.ref());
    }

    void publish(int rows, bool failed)
    {
        {
            std::lock_guard lock(mutex_);
            ready_ = rows;
            failed_ = failed;
        }
        signal_.notify_one();
    }

    void consumeOnThread()
    {
        try {
            prepare();
            for (;;) {
                int available;
                {
                    std::unique_lock lock(mutex_);
                    signal_.wait(lock, [&] { return failed_ || ready_ > rowsDone_; });
                    if (failed_) return;
                    available = ready_;
                }
                consume(available);
                if (available == source_.height()) break;
            }
            result_ = finish();
        } catch (...) {
            consumerError_ = std::current_exception();
            stop_ = true;
        }
    }

    JpegDecoder& decoder_;
    const ConvertRequest& request_;
    PictureFormat output_;
    Bitmap source_;
    BitmapRef sourceRef_;
    std::unique_ptr<ResamplePlan> plan_;
    Bitmap work_;
    BitmapRef workRef_;
    Bitmap target_;
    std::vector<std::uint8_t> targetRow_;
    std::unique_ptr<JpegEncoder> encoder_;
    int rowsDone_ = 0;
    int nextTarget_ = 0;
    std::vector<std::uint8_t> result_;

    std::mutex mutex_;
    std::condition_variable signal_;
    int ready_ = 0;
    bool failed_ = false;
    std::atomic<bool> stop_{false};
    std::exception_ptr consumerError_;
};

}  // namespace

std::string convertPicture(const ConvertRequest& request)
{
    if (request.width <= 0 || request.height <= 0)
        throw Error("invalid target size " + sizeText(request.width, request.height));
    PictureFormat output = outputFormat(request.outputPath, request.type);
    if (output == PictureFormat::None) return "";
    PictureFormat input = formatOfPath(request.sourcePath);
    if (input == PictureFormat::None)
        throw Error(request.sourcePath + ": not a JPEG or BMP file name");
    if (!fileExists(request.sourcePath)) throw FileError(request.sourcePath + ": no such file");

    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> data = readFile(request.sourcePath);
    if (input == PictureFormat::Jpeg) {
        JpegDecoder decoder(data, request.sourcePath);
        StreamingJob job(decoder, request, output);
        bytes = job.run();
    } else {
        Bitmap picture = decodeBmp(data, request.sourcePath);
        Bitmap result = ResampleBitmap(picture, request.width, request.height, request.threads);
        bytes = output == PictureFormat::Jpeg ? encodeJpeg(result.ref()) : encodeBmp24(result.ref());
    }
    std::string target = outputPathFor(request.outputPath, output);
    writeFileReplacing(target, bytes);
    return target;
}

}  // namespace core
