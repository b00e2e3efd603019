// One picture through decode, resample and encode, streamed for JPEG sources.
#include "core/batch/convert.h"

#include <atomic>
#include <algorithm>
#include <limits>
#include <exception>
#include <thread>

#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"

namespace core {

namespace {

// Rows flow decoder -> row pass -> column pass -> encoder through two small rings: decoded source
// rows, and row-pass results (as many as one target row's window needs). Each target row is made
// and encoded as soon as its last work row exists. With two threads the decoder runs on the
// calling thread and the rest on a consumer thread; with one they alternate.
class StreamingJob {
public:
    static constexpr int kWakeRows = 32;

    StreamingJob(JpegDecoder& decoder, const ConvertRequest& request, PictureFormat output)
        : decoder_(decoder), request_(request), output_(output), height_(decoder.height())
    {
        checkPictureSize(request.width, decoder.height(), "work bitmap");
        // Two threads need room for the decoder to run ahead; one thread consumes each batch at once.
        int ringRows = std::min(height_, request.threads > 1 ? 4 * kWakeRows : 16);
        sourceRing_ = Bitmap(decoder.width(), ringRows);
    }

    std::vector<std::uint8_t> run()
    {
        if (request_.threads <= 1) {
            prepare();
            while (decoder_.nextRow() < height_) {
                int first = decoder_.nextRow();
                int got = decodeInto(first, sourceRing_.height());
                for (int y = first; y < first + got; ++y) consumeRow(y);
            }
            return finish();
        }
        std::thread consumer([this] { consumeOnThread(); });
        try {
            int ring = sourceRing_.height();
            int lastWake = 0;
            while (decoder_.nextRow() < height_ && !stop_) {
                int first = decoder_.nextRow();
                int consumed = consumed_.load();
                int room = ring - (first - consumed);
                if (room < std::min(16, height_ - first)) {
                    consumed_.wait(consumed);
                    continue;
                }
                int got = decodeInto(first, room);
                decoded_.store(first + got);
                // Waking the consumer costs a system call; do it once per batch of rows.
                if (first + got - lastWake >= kWakeRows || first + got == height_) {
                    decoded_.notify_one();
                    lastWake = first + got;
                }
            }
        } catch (...) {
            decoded_.store(-1);
            decoded_.notify_one();
            consumer.join();
            throw;
        }
        consumer.join();
        if (consumerError_) std::rethrow_exception(consumerError_);
        return std::move(result_);
    }

private:
    int decodeInto(int first, int room)
    {
        std::uint8_t* rows[16];
        int count = std::min({16, room, height_ - first});
        for (int k = 0; k < count; ++k) rows[k] = sourceRing_.row((first + k) % sourceRing_.height());
        return decoder_.readRows(rows, count);
    }

    void prepare()
    {
        plan_ = std::make_unique<ResamplePlan>(decoder_.width(), height_, request_.width, request_.height);
        workRing_ = Bitmap(request_.width, std::min(height_, plan_->workRingRows()));
        workRows_.resize(height_);
        for (int y = 0; y < height_; ++y) workRows_[y] = workRing_.row(y % workRing_.height());
        targetRow_.assign(static_cast<std::size_t>(request_.width) * 3, 0);
        if (output_ == PictureFormat::Jpeg) encoder_ = std::make_unique<JpegEncoder>(request_.width, request_.height);
        else target_ = Bitmap(request_.width, request_.height);
    }

    // Row-passes source row y and makes every target row that became complete.
    void consumeRow(int y)
    {
        plan_->resampleRow(sourceRing_.row(y % sourceRing_.height()), const_cast<std::uint8_t*>(workRows_[y]));
        int done = y + 1;
        while (nextTarget_ < request_.height && plan_->lastWorkRowNeeded(nextTarget_) < done) {
            if (encoder_) {
                plan_->resampleColumnRow(nextTarget_, workRows_.data(), targetRow_.data());
                encoder_->writeRow(targetRow_.data());
            } else {
                plan_->resampleColumnRow(nextTarget_, workRows_.data(), target_.row(nextTarget_));
            }
            ++nextTarget_;
        }
    }

    std::vector<std::uint8_t> finish() { return encoder_ ? encoder_->finish() : encodeBmp24(target_.ref()); }

    void consumeOnThread()
    {
        try {
            prepare();
            for (int y = 0; y < height_;) {
                int available = decoded_.load();
                if (available < 0) return;  // the decoder failed
                if (available == y) {
                    decoded_.wait(y);
                    continue;
                }
                for (; y < available; ++y) {
                    consumeRow(y);
                    // Free ring rows in batches so the decoder rarely waits or wakes us.
                    if ((y + 1) % kWakeRows == 0 || y + 1 == available) {
                        consumed_.store(y + 1);
                        consumed_.notify_one();
                    }
                }
            }
            result_ = finish();
        } catch (...) {
            consumerError_ = std::current_exception();
            stop_ = true;
            consumed_.store(std::numeric_limits<int>::max());
            consumed_.notify_one();
        }
    }

    JpegDecoder& decoder_;
    const ConvertRequest& request_;
    PictureFormat output_;
    int height_;
    Bitmap sourceRing_;
    std::unique_ptr<ResamplePlan> plan_;
    Bitmap workRing_;
    std::vector<const std::uint8_t*> workRows_;
    Bitmap target_;
    std::vector<std::uint8_t> targetRow_;
    std::unique_ptr<JpegEncoder> encoder_;
    int nextTarget_ = 0;
    std::vector<std::uint8_t> result_;

    std::atomic<int> decoded_{0};   // source rows in the ring; -1 when the decoder failed
    std::atomic<int> consumed_{0};  // source rows the consumer is done with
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
    if (input == PictureFormat::Jpeg) {
        JpegDecoder decoder(request.sourcePath);
        StreamingJob job(decoder, request, output);
        bytes = job.run();
    } else {
        Bitmap picture = readBmpFile(request.sourcePath);
        Bitmap result = ResampleBitmap(picture, request.width, request.height, request.threads);
        bytes = output == PictureFormat::Jpeg ? encodeJpeg(result.ref()) : encodeBmp24(result.ref());
    }
    std::string target = outputPathFor(request.outputPath, output);
    writeFileReplacing(target, bytes);
    return target;
}

}  // namespace core
