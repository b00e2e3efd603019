// libjpeg glue: error trapping, the decoder's and encoder's settings, colour conversions.
#include "core/image/jpeg.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>
#include <jerror.h>

#include "core/error.h"
#include "core/file_io.h"

namespace core {

static_assert(kMaxJpegSide == JPEG_MAX_DIMENSION);

namespace {

// libjpeg's error manager with a landing place for its error exit.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf landing;
    char message[JMSG_LENGTH_MAX];
    // While a single-scan file's rows are decoded, the end-of-file warning may come from the
    // decoder reading ahead past the last byte it needs: a file that lacks only its closing EOI
    // marker holds the whole picture. There the file counts as cut short only when a further
    // warning shows that data was really missing. Elsewhere (headers, the scans of progressive
    // and other multi-scan files, read whole before the first row) the warning alone decides.
    bool tolerateEnd = false;
    bool sawEnd = false;
    // The first warning about damaged data that libjpeg recovered from, for the caller to pass on.
    char warning[JMSG_LENGTH_MAX];
    // Set by the scan limit and the file source before they end decoding through trapError.
    bool tooManyScans = false;
    int readError = 0;  // errno of a failed read
};

extern "C" void trapError(j_common_ptr info)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->landing, 1);
}

// The entropy decoder met the end-of-image marker while it still needed data for its pixels:
// the coded data ends early although the file closes properly (half a file with an EOI marker,
// or a header promising more rows than the data holds). libjpeg would fill the rest with grey.
bool hitEndOfImage(j_common_ptr info)
{
    return info->is_decompressor && info->err->msg_code == JWRN_HIT_MARKER &&
           reinterpret_cast<j_decompress_ptr>(info)->unread_marker == JPEG_EOI;
}

extern "C" void trapMessage(j_common_ptr info, int level)
{
    // A file that ends early is decoded as grey by libjpeg after its warning; we refuse it.
    // Other warnings (damaged data inside a complete file) let libjpeg go on as it can; the
    // first is kept so the caller can say the picture was damaged.
    if (level >= 0) return;
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        if (!trap->tolerateEnd) trapError(info);
        trap->sawEnd = true;
    } else if (trap->sawEnd || hitEndOfImage(info)) {
        info->err->msg_code = JWRN_JPEG_EOF;  // reported as what it is: the data ends early
        trapError(info);
    } else if (!trap->warning[0]) {
        (*info->err->format_message)(info, trap->warning);
    }
}

void installTrap(ErrorTrap& trap)
{
    jpeg_std_error(&trap.manager);
    trap.manager.error_exit = trapError;
    trap.manager.emit_message = trapMessage;
    trap.message[0] = 0;
    trap.warning[0] = 0;
}

// Runs one libjpeg call; false when libjpeg reported an error. Nothing with a destructor lives
// between the landing place and the library, so the jump skips no C++ cleanup.
template <class Context>
bool guarded(ErrorTrap& trap, void (*call)(Context*), Context* context)
{
    if (setjmp(trap.landing)) return false;
    call(context);
    return true;
}

// CMYK (or YCCK decoded to CMYK) to BGR. Adobe writes CMYK inverted: the stored values are
// already 255 - ink, which is the amount of light each channel lets through.
void convertCmykRow(const std::uint8_t* in, std::uint8_t* out, int width, bool adobeInverted)
{
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        int c = adobeInverted ? in[0] : 255 - in[0];
        int m = adobeInverted ? in[1] : 255 - in[1];
        int y = adobeInverted ? in[2] : 255 - in[2];
        int k = adobeInverted ? in[3] : 255 - in[3];
        out[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        out[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// A libjpeg source reading a file in large chunks. At the end of the file it hands libjpeg an
// end-of-image marker with the premature-end warning, as libjpeg's own file source does, so a
// cut file is reported the same way as cut data in memory.
struct FileSource {
    jpeg_source_mgr manager;
    std::FILE* file;  // not owned
    JOCTET buffer[1 << 16];
};

extern "C" void fileSourceInit(j_decompress_ptr) {}
extern "C" void fileSourceTerm(j_decompress_ptr) {}

extern "C" boolean fileSourceFill(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<FileSource*>(info->src);
    std::size_t got = std::fread(source->buffer, 1, sizeof source->buffer, source->file);
    if (got == 0 && std::ferror(source->file)) {
        // A failing disk is not a short file: say what happened.
        reinterpret_cast<ErrorTrap*>(info->err)->readError = errno ? errno : EIO;
        ERREXIT(info, JERR_FILE_READ);
    }
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = got;
    return TRUE;
}

extern "C" void fileSourceSkip(j_decompress_ptr info, long count)
{
    auto* source = reinterpret_cast<FileSource*>(info->src);
    while (count > static_cast<long>(source->manager.bytes_in_buffer)) {
        count -= static_cast<long>(source->manager.bytes_in_buffer);
        fileSourceFill(info);
    }
    if (count > 0) {
        source->manager.next_input_byte += count;
        source->manager.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

// Stops decoding once a file has more scans than the limit, as djpeg's -maxscans does. Called
// by libjpeg while it reads the scans of a multi-scan file, before any row is handed out.
extern "C" void checkScanCount(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= kMaxJpegScans) return;
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    trap->tooManyScans = true;
    std::longjmp(trap->landing, 1);
}

}  // namespace

struct JpegDecoder::State {
    ErrorTrap trap;
    jpeg_decompress_struct info;
    bool created = false;
    std::string name;
    bool cmyk = false;
    bool adobeInverted = false;
    std::vector<std::uint8_t> wideRow;  // CMYK rows before conversion
    // The arguments of the guarded scanline call.
    JSAMPROW rows[16];
    JDIMENSION rowCount = 0;
    JDIMENSION decoded = 0;
    // When decoding from a file.
    FilePtr file;
    std::unique_ptr<FileSource> fileSource;
    jpeg_progress_mgr scanLimit{};
    bool started = false;

    // Here rather than in ~JpegDecoder, which does not run when the constructor throws on a
    // damaged header.
    ~State()
    {
        if (created) jpeg_destroy_decompress(&info);
    }

    [[noreturn]] void fail() const
    {
        if (trap.readError)
            throw FileError(name + ": read error: " + systemErrorText(trap.readError), FileErrorCode::ReadFailed);
        if (trap.tooManyScans)
            throw FormatError(FormatErrorCode::TooLarge, name + ": more than " + std::to_string(kMaxJpegScans) +
                                                             " scans; refused (no real picture needs that many)");
        std::string reason = trap.message[0] ? trap.message : "damaged JPEG data";
        FormatErrorCode code = trap.manager.msg_code == JWRN_JPEG_EOF ? FormatErrorCode::Truncated : FormatErrorCode::BadData;
        throw FormatError(code, name + ": " + reason);
    }
};

JpegDecoder::JpegDecoder(std::span<const std::uint8_t> data, const std::string& name)
    : state_(std::make_unique<State>())
{
    state_->name = name;
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        throw FormatError(FormatErrorCode::BadHeader, name + ": not a JPEG file");
    create();
    jpeg_mem_src(&state_->info, data.data(), static_cast<unsigned long>(data.size()));
    start();
}

JpegDecoder::JpegDecoder(const std::string& path, const ScaleChoice& scale) : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.name = path;
    s.file = openForReading(path);
    std::uint8_t magic[4] = {};
    std::size_t got = std::fread(magic, 1, sizeof magic, s.file.get());
    if (got < 4 && std::ferror(s.file.get()))
        throw FileError(path + ": read error: " + systemErrorText(errno), FileErrorCode::ReadFailed);
    if (got < 4 || magic[0] != 0xFF || magic[1] != 0xD8)
        throw FormatError(FormatErrorCode::BadHeader, path + ": not a JPEG file");
    std::rewind(s.file.get());
    create();
    s.fileSource = std::make_unique<FileSource>();
    FileSource& source = *s.fileSource;
    source.file = s.file.get();
    source.manager.init_source = fileSourceInit;
    source.manager.fill_input_buffer = fileSourceFill;
    source.manager.skip_input_data = fileSourceSkip;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = fileSourceTerm;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
    s.info.src = &source.manager;
    start(scale);
}

void JpegDecoder::create()
{
    State& s = *state_;
    installTrap(s.trap);
    s.info.err = &s.trap.manager;
    if (!guarded<jpeg_decompress_struct>(s.trap, [](jpeg_decompress_struct* i) { jpeg_create_decompress(i); }, &s.info))
        s.fail();
    s.created = true;
    s.scanLimit.progress_monitor = checkScanCount;
    s.info.progress = &s.scanLimit;
}

void JpegDecoder::start(const ScaleChoice& scale)
{
    State& s = *state_;
    const std::string& name = s.name;
    if (!guarded<jpeg_decompress_struct>(s.trap, [](jpeg_decompress_struct* i) { jpeg_read_header(i, TRUE); }, &s.info))
        s.fail();
    checkPictureSize(s.info.image_width, s.info.image_height, name);

    s.info.dct_method = JDCT_ISLOW;
    s.info.do_block_smoothing = TRUE;
    s.info.do_fancy_upsampling = TRUE;
    s.info.scale_num = 1;
    s.info.scale_denom = scale ? static_cast<unsigned>(scale(s.info.image_width, s.info.image_height)) : 1;
    switch (s.info.jpeg_color_space) {
    case JCS_CMYK:
    case JCS_YCCK:
        s.cmyk = true;
        s.adobeInverted = s.info.saw_Adobe_marker;
        s.info.out_color_space = JCS_CMYK;
        s.wideRow.resize(static_cast<std::size_t>(s.info.image_width) * 4);
        break;
    default:  // grayscale, YCbCr, RGB: libjpeg-turbo converts to BGR itself
        s.info.out_color_space = JCS_EXT_BGR;
        break;
    }
    // The output size (smaller when shrinking on load) is known from here on.
    if (!guarded<jpeg_decompress_struct>(s.trap, [](jpeg_decompress_struct* i) { jpeg_calc_output_dimensions(i); }, &s.info))
        s.fail();
}

void JpegDecoder::begin()
{
    State& s = *state_;
    if (s.started) return;
    s.started = true;
    // Arithmetic-coded data gives no warning when it runs out (the decoder reads zeros), so for
    // it a missing end of file always means missing data.
    auto start = [](State* st) {
        st->trap.tolerateEnd = !jpeg_has_multiple_scans(&st->info) && !st->info.arith_code;
        jpeg_start_decompress(&st->info);
    };
    if (!guarded<State>(s.trap, start, &s)) s.fail();
}

JpegDecoder::~JpegDecoder() = default;

// The output size, computed when the header was read.
int JpegDecoder::width() const { return static_cast<int>(state_->info.output_width); }
int JpegDecoder::height() const { return static_cast<int>(state_->info.output_height); }
int JpegDecoder::nextRow() const { return static_cast<int>(state_->info.output_scanline); }

std::uint64_t JpegDecoder::workingBytes() const
{
    const jpeg_decompress_struct& info = state_->info;
    // libjpeg's row buffers: a few row groups of every component, generously.
    std::uint64_t bytes = static_cast<std::uint64_t>(info.image_width) * 4 * 64 + (1u << 20);
    // A file of several scans keeps every coefficient of the picture (64 two-byte values a block)
    // until its last scan is read.
    if (jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&info)))
        for (int c = 0; c < info.num_components; ++c)
            bytes += static_cast<std::uint64_t>(info.comp_info[c].width_in_blocks + 1) *
                     (info.comp_info[c].height_in_blocks + 1) * 64 * sizeof(JCOEF);
    return bytes;
}

std::string JpegDecoder::warning() const
{
    return state_->trap.warning[0] ? state_->name + ": " + state_->trap.warning : std::string();
}

int JpegDecoder::readRows(const BitmapRef& target, int maxRows)
{
    if (target.format != PixelFormat::Bgr24 || target.width < width() || target.height < height())
        throw Error(state_->name + ": decoding target does not fit the picture");
    std::uint8_t* rows[16];
    int first = nextRow();
    int count = std::min({maxRows, height() - first, 16});
    for (int k = 0; k < count; ++k) rows[k] = target.row(first + k);
    return readRows(rows, count);
}

int JpegDecoder::readRows(std::uint8_t* const* rows, int count)
{
    begin();
    State& s = *state_;
    count = std::min({count, height() - nextRow(), 16});
    int done = 0;
    // libjpeg hands out a row group (one or two rows) per call; keep asking until the batch is full.
    while (done < count) {
        // CMYK goes one row at a time through the wide buffer.
        s.rowCount = s.cmyk ? 1 : static_cast<JDIMENSION>(count - done);
        for (JDIMENSION k = 0; k < s.rowCount; ++k) s.rows[k] = s.cmyk ? s.wideRow.data() : rows[done + k];
        if (!guarded<State>(s.trap, [](State* st) { st->decoded = jpeg_read_scanlines(&st->info, st->rows, st->rowCount); }, &s))
            s.fail();
        if (s.decoded == 0) throw FormatError(FormatErrorCode::Truncated, s.name + ": JPEG data ends early");
        if (s.cmyk) convertCmykRow(s.wideRow.data(), rows[done], width(), s.adobeInverted);
        done += static_cast<int>(s.decoded);
    }
    return done;
}

Bitmap decodeAll(JpegDecoder& decoder, std::string* warning)
{
    Bitmap bitmap(decoder.width(), decoder.height());
    BitmapRef target = bitmap.ref();
    while (decoder.nextRow() < decoder.height()) decoder.readRows(target, decoder.height());
    if (warning) *warning = decoder.warning();
    return bitmap;
}

Bitmap decodeJpeg(std::span<const std::uint8_t> data, const std::string& name)
{
    JpegDecoder decoder(data, name);
    return decodeAll(decoder);
}

Bitmap readJpegFile(const std::string& path, std::string* warning)
{
    JpegDecoder decoder(path);
    return decodeAll(decoder, warning);
}

namespace {

// The encoded bytes, collected a chunk at a time. (libjpeg's memory destination leaves the
// caller's pointer stale while it grows its buffer, so an encoder abandoned before the end, as a
// conversion whose source turns out damaged abandons it, could not release that buffer.)
struct VectorDestination {
    jpeg_destination_mgr manager;  // first, so libjpeg's pointer to it is a pointer to us
    std::vector<std::uint8_t> bytes;
    JOCTET chunk[1 << 14];
};

VectorDestination& destinationOf(j_compress_ptr info) { return *reinterpret_cast<VectorDestination*>(info->dest); }

// No exception may cross libjpeg: a failed append is reported as false and becomes libjpeg's
// own out-of-memory error.
bool appendChunk(VectorDestination& d, std::size_t count) noexcept
{
    try {
        d.bytes.insert(d.bytes.end(), d.chunk, d.chunk + count);
        return true;
    } catch (...) {
        return false;
    }
}

extern "C" void startDestination(j_compress_ptr info)
{
    VectorDestination& d = destinationOf(info);
    d.manager.next_output_byte = d.chunk;
    d.manager.free_in_buffer = sizeof d.chunk;
}

extern "C" boolean flushDestination(j_compress_ptr info)
{
    // libjpeg calls this when the chunk is full, whatever the pointers say.
    VectorDestination& d = destinationOf(info);
    if (!appendChunk(d, sizeof d.chunk)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    d.manager.next_output_byte = d.chunk;
    d.manager.free_in_buffer = sizeof d.chunk;
    return TRUE;
}

extern "C" void endDestination(j_compress_ptr info)
{
    VectorDestination& d = destinationOf(info);
    if (!appendChunk(d, sizeof d.chunk - d.manager.free_in_buffer)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
}

}  // namespace

struct JpegEncoder::State {
    ErrorTrap trap;
    jpeg_compress_struct info;
    bool created = false;
    VectorDestination destination;
    JSAMPROW row = nullptr;
    int quality = kJpegQuality;
    PrintDensity density;

    // Here rather than in ~JpegEncoder, which does not run when the constructor throws.
    ~State()
    {
        if (created) jpeg_destroy_compress(&info);
    }

    [[noreturn]] void fail() const { throw Error(std::string("JPEG encoder: ") + trap.message); }
};

JpegEncoder::JpegEncoder(int width, int height, int quality, PrintDensity density) : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.density = density;
    checkPictureSize(width, height, "JPEG output");
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        throw Error("JPEG output: " + std::to_string(width) + "*" + std::to_string(height) +
                    " exceeds the largest JPEG picture (" + std::to_string(JPEG_MAX_DIMENSION) + " pixels a side)");
    s.quality = quality;
    installTrap(s.trap);
    s.info.err = &s.trap.manager;
    if (!guarded<jpeg_compress_struct>(s.trap, [](jpeg_compress_struct* i) { jpeg_create_compress(i); }, &s.info))
        s.fail();
    s.created = true;
    s.destination.manager.init_destination = startDestination;
    s.destination.manager.empty_output_buffer = flushDestination;
    s.destination.manager.term_destination = endDestination;
    s.info.dest = &s.destination.manager;
    s.info.image_width = static_cast<JDIMENSION>(width);
    s.info.image_height = static_cast<JDIMENSION>(height);
    s.info.input_components = 3;
    s.info.in_color_space = JCS_EXT_BGR;
    auto start = [](State* st) {
        jpeg_set_defaults(&st->info);
        jpeg_set_quality(&st->info, st->quality, TRUE);  // TRUE: baseline-compatible tables
        if (st->density.given()) {
            st->info.density_unit = 1;  // dots per inch
            st->info.X_density = static_cast<UINT16>(dotsPerInch(st->density.xPerMetre));
            st->info.Y_density = static_cast<UINT16>(dotsPerInch(st->density.yPerMetre));
        }
        jpeg_start_compress(&st->info, TRUE);
    };
    if (!guarded<State>(s.trap, start, &s)) s.fail();
}

JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::writeRow(const std::uint8_t* bgr)
{
    State& s = *state_;
    s.row = const_cast<JSAMPROW>(bgr);
    if (!guarded<State>(s.trap, [](State* st) { jpeg_write_scanlines(&st->info, &st->row, 1); }, &s)) s.fail();
}

std::vector<std::uint8_t> JpegEncoder::finish()
{
    State& s = *state_;
    if (!guarded<jpeg_compress_struct>(s.trap, [](jpeg_compress_struct* i) { jpeg_finish_compress(i); }, &s.info))
        s.fail();
    return std::move(s.destination.bytes);
}

std::vector<std::uint8_t> encodeJpeg(const BitmapRef& bitmap, int quality, PrintDensity density)
{
    if (bitmap.format != PixelFormat::Bgr24) {
        Bitmap narrow = copyOf(bitmap).converted(PixelFormat::Bgr24);
        return encodeJpeg(narrow.ref(), quality, density);
    }
    JpegEncoder encoder(bitmap.width, bitmap.height, quality, density);
    for (int y = 0; y < bitmap.height; ++y) encoder.writeRow(bitmap.row(y));
    return encoder.finish();
}

void writeJpegFile(const std::string& path, const BitmapRef& bitmap)
{
    writeFileReplacing(path, encodeJpeg(bitmap));
}

}  // namespace core
