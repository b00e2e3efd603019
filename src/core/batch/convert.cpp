// One picture through decode, resample and encode, streamed for JPEG sources.
#include "core/batch/convert.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <exception>
#include <system_error>
#include <thread>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/batch/row_pipeline.h"
#include "core/batch/shrink_on_load.h"
#include "core/batch/memory_budget.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/exif_orientation.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"
#include "core/util/thread_placement.h"

namespace core {

namespace {

// Rows flow decoder -> row pass -> column pass -> encoder through two small rings: decoded source
// rows, and row-pass results (as many as one target row's window needs). Each target row is made
// and encoded as soon as its last work row exists. With two threads the decoder runs on the
// calling thread and the rest on a consumer thread; with one they alternate.
class StreamingJob {
public:
    static constexpr int kWakeRows = 32;
    static constexpr std::chrono::milliseconds kAwakeWait{2};

    StreamingJob(JpegDecoder& decoder, const ConvertRequest& request, PictureFormat output, const Framing& framing)
        : decoder_(decoder), request_(request), output_(output), framing_(framing), height_(decoder.height())
    {
        checkPictureSize(framing.placement.width(), framing.source.height(), "work bitmap");
        // Two threads need room for the decoder to run ahead; one thread consumes each batch at once.
        int ringRows = std::min(height_, request.threads > 1 ? 4 * kWakeRows : 16);
        sourceRing_ = Bitmap(decoder.width(), ringRows);
    }

    // Peak bytes of the pipeline besides the decoder: both rings, the plan, the output.
    std::uint64_t workingBytes() const
    {
        const int sw = decoder_.width(), tw = request_.width, th = request_.height;
        const std::uint64_t workRows = std::min<std::uint64_t>(height_, 6ull * height_ / th + 8);
        std::uint64_t bytes = pictureBytes(sw, sourceRing_.height()) + resamplePlanBytes(sw, height_, tw, th) +
                              pictureBytes(tw, 1) * workRows;
        // A BMP is composed whole and then encoded; JPEG bytes stay below the raw size.
        if (output_ == PictureFormat::Bmp) bytes += pictureBytes(tw, th) + bmp24FileBytes(tw, th);
        else bytes += pictureBytes(tw, th);
        return bytes;
    }

    std::vector<std::uint8_t> run()
    {
        if (request_.threads <= 1) return runAlone();
        std::thread consumer;
        try {
            consumer = startBeside([this] { consumeOnThread(); });
        } catch (const std::system_error&) {
            return runAlone();  // no thread to be had (a process limit): the same work on one
        }
        try {
            int ring = sourceRing_.height();
            int lastWake = 0;
            while (decoder_.nextRow() < height_) {
                int first = decoder_.nextRow();
                int room;
                {
                    std::unique_lock lock(mutex_);
                    auto hasRoom = [&] { return stop_ || ring - (first - consumed_) >= std::min(16, height_ - first); };
                    if (!hasRoom()) {
                        // Whatever was decoded since the last wake-up must reach the consumer
                        // before we sleep, or both sides would wait for each other.
                        decodedSignal_.notify_one();
                        lastWake = first;
                        consumedSignal_.wait(lock, hasRoom);
                    }
                    if (stop_) break;
                    room = ring - (first - consumed_);
                }
                int got = decodeInto(first, room);
                {
                    std::lock_guard lock(mutex_);
                    decoded_ = first + got;
                }
                // Waking the consumer costs a system call; do it once per batch of rows.
                if (first + got - lastWake >= kWakeRows || first + got == height_) {
                    decodedSignal_.notify_one();
                    lastWake = first + got;
                }
            }
        } catch (...) {
            {
                std::lock_guard lock(mutex_);
                decoderFailed_ = true;
            }
            decodedSignal_.notify_one();
            consumer.join();
            throw;
        }
        consumer.join();
        if (consumerError_) std::rethrow_exception(consumerError_);
        return std::move(result_);
    }

private:
    std::vector<std::uint8_t> runAlone()
    {
        prepare();
        while (decoder_.nextRow() < height_) {
            int first = decoder_.nextRow();
            int got = decodeInto(first, sourceRing_.height());
            for (int y = first; y < first + got; ++y) consumeRow(y);
        }
        return finish();
    }

    int decodeInto(int first, int room)
    {
        std::uint8_t* rows[16];
        int count = std::min({16, room, height_ - first});
        for (int k = 0; k < count; ++k) rows[k] = sourceRing_.row((first + k) % sourceRing_.height());
        return decoder_.readRows(rows, count);
    }

    // On the consuming thread, so the weights are computed while the decoder starts.
    void prepare()
    {
        pipeline_ = std::make_unique<RowPipeline>(decoder_.width(), height_, framing_, output_, request_.density);
    }

    void consumeRow(int y) { pipeline_->consume(y, sourceRing_.row(y % sourceRing_.height())); }

    std::vector<std::uint8_t> finish() { return pipeline_->finish(); }

    void consumeOnThread()
    {
        try {
            prepare();
            for (int y = 0; y < height_;) {
                int available = awaitRowsAfter(y);
                if (available < 0) return;
                for (; y < available; ++y) {
                    consumeRow(y);
                    // Free ring rows in batches so the decoder rarely waits or wakes us.
                    if ((y + 1) % kWakeRows == 0) {
                        {
                            std::lock_guard lock(mutex_);
                            consumed_ = y + 1;
                        }
                        consumedSignal_.notify_one();
                    }
                }
            }
            result_ = finish();
        } catch (...) {
            consumerError_ = std::current_exception();
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
            }
            consumedSignal_.notify_one();
        }
    }

    // The number of rows decoded once it exceeds y; -1 when the decoder failed.
    //
    // The consumer keeps up with the decoder, so it runs out of rows after nearly every batch.
    // Sleeping then costs more than it saves: a woken thread is often put on the CPU of the
    // thread that woke it, to wait there behind the decoder (seen on a two-CPU machine: the two
    // taking turns on one CPU while the other idled). So it waits awake for a short while first.
    // The CPU it holds is this picture's anyway: a picture gets a second thread only when a CPU
    // is spare.
    int awaitRowsAfter(int y)
    {
        {
            std::lock_guard lock(mutex_);
            consumed_ = y;  // the decoder may be waiting for room
        }
        consumedSignal_.notify_one();
        const auto giveUp = std::chrono::steady_clock::now() + kAwakeWait;
        for (int spin = 1; decoded_.load(std::memory_order_acquire) <= y && !decoderFailed_.load(); ++spin) {
            pauseBriefly();
            if (spin % 64 == 0 && std::chrono::steady_clock::now() > giveUp) break;
        }
        std::unique_lock lock(mutex_);
        decodedSignal_.wait(lock, [&] { return decoderFailed_ || decoded_ > y; });
        return decoderFailed_ ? -1 : decoded_.load();
    }

    static void pauseBriefly()
    {
#if defined(__i386__) || defined(__x86_64__)
        _mm_pause();
#else
        std::this_thread::yield();
#endif
    }

    JpegDecoder& decoder_;
    const ConvertRequest& request_;
    PictureFormat output_;
    Framing framing_;
    int height_;
    Bitmap sourceRing_;
    std::unique_ptr<RowPipeline> pipeline_;
    std::vector<std::uint8_t> result_;

    // Shared between the two threads, under mutex_.
    std::mutex mutex_;
    std::condition_variable decodedSignal_;   // decoded_ grew or the decoder failed
    std::condition_variable consumedSignal_;  // consumed_ grew or the consumer stopped
    // The two the consumer watches while it waits awake are atomic, yet still change under
    // mutex_ so that a consumer about to sleep cannot miss the change.
    std::atomic<int> decoded_ = 0;            // source rows in the ring
    std::atomic<bool> decoderFailed_ = false;
    int consumed_ = 0;                        // source rows the consumer is done with
    bool stop_ = false;                       // the consumer failed
    std::exception_ptr consumerError_;
};

Framing framingFor(const ConvertRequest& request, int width, int height)
{
    return frameFor(request.fit, width, height, request.width, request.height);
}

// A damaged EXIF block costs the picture its orientation, never the picture.
Orientation orientationOf(const ConvertRequest& request)
{
    ExifOrientation exif = readExifOrientationFile(request.sourcePath);
    if (!exif.warning.empty() && request.warnings) request.warnings->push_back(exif.warning);
    return exif.orientation;
}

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
    requireRegularFile(request.sourcePath);
    checkOutputSize(request.width, request.height, output);

    // Each step's memory is weighed from the header before anything large is allocated, and held
    // in the shared budget until the picture is written.
    MemoryBudget& budget = MemoryBudget::process();
    std::vector<std::uint8_t> bytes;
    std::string warning;
    if (input == PictureFormat::Jpeg) {
        Orientation orientation = request.autoOrient ? orientationOf(request) : Orientation::Upright;
        JpegDecoder::ScaleChoice scale;
        if (request.fast)
            scale = [&](int width, int height) {
                return shrinkDenominator(request.fit, swapsAxes(orientation), width, height, request.width, request.height);
            };
        JpegDecoder decoder(request.sourcePath, scale);
        if (orientation == Orientation::Upright) {
            StreamingJob job(decoder, request, output, framingFor(request, decoder.width(), decoder.height()));
            auto held = budget.reserve(decoder.workingBytes() + job.workingBytes(), request.sourcePath);
            bytes = job.run();
        } else {
            // Turning needs the whole picture, as stored and upright; it is then framed and
            // resampled upright (no more than a whole-picture resampling needs).
            const int w = decoder.width(), h = decoder.height();
            auto held = budget.reserve(decoder.workingBytes() + 2 * pictureBytes(w, h) +
                                           resampleBytes(w, h, request.width, request.height),
                                       request.sourcePath);
            Bitmap upright = uprightBitmap(decodeAll(decoder), orientation);
            bytes = RowPipeline::run(upright.ref(), framingFor(request, upright.width(), upright.height()), output,
                                     request.density);
        }
        warning = decoder.warning();
    } else {
        BmpSize size = readBmpPictureSize(request.sourcePath);
        std::error_code ec;
        std::uint64_t fileBytes = std::filesystem::file_size(toPath(request.sourcePath), ec);
        std::uint64_t outputBytes = output == PictureFormat::Bmp ? bmp24FileBytes(request.width, request.height)
                                                                 : pictureBytes(request.width, request.height);
        auto held = budget.reserve((ec ? 0 : fileBytes) + pictureBytes(size.width, size.height) +
                                       resampleBytes(size.width, size.height, request.width, request.height) +
                                       outputBytes,
                                   request.sourcePath);
        Bitmap picture = readBmpFile(request.sourcePath);
        Framing framing = framingFor(request, picture.width(), picture.height());
        // A plain stretch keeps the whole-picture resampler, which spreads over the threads.
        if (framing.source == Rect{0, 0, picture.width(), picture.height()} && framing.fillsTarget()) {
            Bitmap result = ResampleBitmap(picture, request.width, request.height, request.threads);
            picture = Bitmap();
            bytes = output == PictureFormat::Jpeg ? encodeJpeg(result.ref(), kJpegQuality, request.density)
                                                  : encodeBmp24(result.ref(), request.density);
        } else {
            bytes = RowPipeline::run(picture.ref(), framing, output, request.density);
        }
    }
    if (request.warnings && !warning.empty()) request.warnings->push_back(warning);
    std::string target = outputPathFor(request.outputPath, output);
    writeFileReplacing(target, bytes);
    return target;
}

}  // namespace core
