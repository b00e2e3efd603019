// TGraphic, TBitmap over a DIB section, and TPicture.
#include "toolkit/bitmap.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "toolkit/exceptions.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

constexpr const char* kPixelFormatNames[] = {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit",
                                             "pf16bit", "pf24bit", "pf32bit", "pfCustom"};

// Only pf32bit survives; every other format, pfDevice and pfCustom included, becomes pf24bit, so a
// bitmap only ever holds one of two layouts.
TPixelFormat supportedFormat(TPixelFormat format) { return format == pf32bit ? pf32bit : pf24bit; }

core::PixelFormat coreFormat(TPixelFormat format)
{
    return format == pf32bit ? core::PixelFormat::Bgra32 : core::PixelFormat::Bgr24;
}

// Returns the extension with its dot, lower-cased, or an empty string when the last dot belongs to
// a directory name: "C:\dir.v2\file" gives "", "Photo.JPEG" gives ".jpeg".
std::string lowerExtension(const std::string& path)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return lowerCase(path.substr(dot));
}

}  // namespace

// The names are listed in the enum's own order, so an enum value indexes its name.
const TEnumInfo PixelFormatInfo{"TPixelFormat", kPixelFormatNames};

// --- TGraphic -------------------------------------------------------------------------------

const TClassInfo& TGraphic::StaticClass()
{
    static const TClassInfo info = TClassInfo("TGraphic", &TPersistent::StaticClass());
    return info;
}

void TGraphic::SetTransparent(bool value)
{
    // Setting the same value again fires no change notification.
    if (value == FTransparent) return;
    FTransparent = value;
    Changed();
}

// Every property change of a graphic funnels through here; TPicture::adopt hooks OnChange to pass
// it on to the picture.
void TGraphic::Changed()
{
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& path)
{
    // Opened for reading while others may still read but not write; the subclass's LoadFromStream
    // does the decoding.
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& path)
{
    TFileStream file(path, fmCreate);
    SaveToStream(file);
}

// --- TBitmap --------------------------------------------------------------------------------

// The bitmap's canvas: a memory DC with the DIB selected, made when first drawn on.
class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~BitmapCanvas() override { freeContext(); }

    // Safe to call repeatedly; without a DC it does nothing.
    void freeContext()
    {
        if (!dc_) return;
        HDC dc = dc_;
        // The canvas drops the DC first so nothing draws through it while it is taken apart.
        SetHandle(nullptr);
        // Puts back the DC's original bitmap so the DIB is no longer selected into it when the DC
        // is deleted.
        if (previous_) SelectObject(dc, previous_);
        DeleteDC(dc);
        dc_ = nullptr;
        previous_ = nullptr;
    }

protected:
    void CreateHandle() override
    {
        // A memory DC compatible with the screen; it is made lazily, the first time the canvas
        // needs a handle.
        dc_ = CreateCompatibleDC(nullptr);
        if (!dc_) RaiseLastOSError("CreateCompatibleDC");
        // An empty bitmap has no DIB, so nothing is selected and there is no previous object to
        // restore.
        previous_ = bitmap_.FDib ? SelectObject(dc_, bitmap_.FDib.get()) : nullptr;
        SetHandle(dc_);
    }

private:
    TBitmap& bitmap_;
    HDC dc_ = nullptr;  // owned
    HGDIOBJ previous_ = nullptr;
};

const TClassInfo& TBitmap::StaticClass()
{
    static const TClassInfo info = TClassInfo("TBitmap", &TGraphic::StaticClass());
    return info;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) : FPixelFormat(supportedFormat(format))
{
    SetSize(width, height);
}

// Frees the canvas, and with it its DC, while the DIB it has selected is still alive.
TBitmap::~TBitmap() { FCanvas.reset(); }

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) FCanvas = std::make_unique<BitmapCanvas>(*this);
    return FCanvas.get();
}

void TBitmap::FreeContext()
{
    if (FCanvas) FCanvas->freeContext();
}

void TBitmap::replaceDib(int width, int height, TPixelFormat format, bool keepPixels)
{
    // A zero width or height is allowed and yields an empty bitmap with no DIB.
    if (width < 0 || height < 0) throw EInvalidGraphic("Invalid bitmap size");
    if (width > 0 && height > 0) core::checkPictureSize(width, height, "bitmap");
    // The new DIB is made before any state changes, so a throw below leaves the bitmap as it was.
    GdiObject dib;
    std::uint8_t* bits = nullptr;
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;  // bottom-up, as DIBs classically are
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = format == pf32bit ? 32 : 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* memory = nullptr;
        dib.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
        if (!dib || !memory) throw EOutOfResources("Out of system resources: cannot create a " +
                                                   std::to_string(width) + "x" + std::to_string(height) + " bitmap");
        bits = static_cast<std::uint8_t*>(memory);
    }
    // Deselects the old DIB from the canvas DC, and flushes GDI's batch so pending drawing has
    // reached the old pixels before they are read.
    FreeContext();
    GdiFlush();
    // Copies the overlapping top-left area, since row 0 of both views is the top row: going from
    // 100x50 to 80x60 copies 50 rows of 80 pixels. Ref() still views the old pixels here, because
    // FBits is replaced only afterwards.
    if (keepPixels && bits && FBits) {
        core::BitmapRef from = Ref();
        auto stride = static_cast<std::ptrdiff_t>(core::rowBytes(width, coreFormat(format)));
        core::BitmapRef to{bits + (height - 1) * stride, width, height, -stride, coreFormat(format)};
        int rows = std::min(from.height, to.height);
        int columns = std::min(from.width, to.width);
        int fromBytes = core::bytesPerPixel(from.format);
        int toBytes = core::bytesPerPixel(to.format);
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* s = from.row(y);
            std::uint8_t* d = to.row(y);
            if (fromBytes == toBytes) {
                std::memcpy(d, s, static_cast<std::size_t>(columns) * static_cast<std::size_t>(toBytes));
                continue;
            }
            // Formats differ: Bgra32 to Bgr24 drops the fourth byte, and Bgr24 to Bgra32 copies
            // the three colour bytes and sets the fourth to 0.
            for (int x = 0; x < columns; ++x) {
                std::memcpy(d + x * toBytes, s + x * fromBytes, 3);
                if (toBytes == 4) d[x * 4 + 3] = 0;
            }
        }
    }
    FDib = std::move(dib);
    FBits = bits;
    FWidth = width;
    FHeight = height;
    FPixelFormat = format;
}

void TBitmap::SetSize(int width, int height)
{
    // Same size: nothing is rebuilt and no change is signalled.
    if (width == FWidth && height == FHeight) return;
    replaceDib(width, height, FPixelFormat, true);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value)
{
    value = supportedFormat(value);
    if (value == FPixelFormat) return;
    replaceDib(FWidth, FHeight, value, true);
    Changed();
}

void TBitmap::SetHandle(HBITMAP bitmap)
{
    // Takes ownership at once, so the handle is deleted on every path out, including a throw from
    // replaceDib.
    GdiObject taken(bitmap);
    BITMAP description{};
    if (!bitmap || !GetObjectW(bitmap, sizeof description, &description)) {
        replaceDib(0, 0, pf24bit, false);
        Changed();
        return;
    }
    int width = description.bmWidth;
    // The absolute value is taken because a negative height stands for a top-down bitmap.
    int height = description.bmHeight < 0 ? -description.bmHeight : description.bmHeight;
    // The result is always pf24bit, whatever the depth of the source bitmap.
    replaceDib(width, height, pf24bit, false);
    if (FBits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A positive height asks GetDIBits for bottom-up rows, the same layout as the DIB section
        // the rows are written into.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // GetDIBits needs a device context to interpret a device-dependent bitmap; the screen's
        // serves.
        WindowDc screen;
        GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), FBits, &info, DIB_RGB_COLORS);
    }
    Changed();
}

core::BitmapRef TBitmap::Ref()
{
    // An empty bitmap gives an empty view with no pixels.
    if (!FBits) return {};
    // Finishes batched GDI drawing so the caller sees, and can overwrite, the current pixels.
    GdiFlush();
    auto stride = static_cast<std::ptrdiff_t>(core::rowBytes(FWidth, coreFormat(FPixelFormat)));
    // In memory the DIB keeps the bottom row first, so the view starts at the last stored row and
    // steps backwards: with height 4, the top row lies three strides past FBits.
    return core::BitmapRef{FBits + (FHeight - 1) * stride, FWidth, FHeight, -stride, coreFormat(FPixelFormat)};
}

std::uint8_t* TBitmap::ScanLine(int row)
{
    // Checked here because Ref().row() does no range check of its own.
    if (row < 0 || row >= FHeight) throw EInvalidGraphic("Scan line index out of range");
    return Ref().row(row);
}

void TBitmap::Assign(const core::BitmapRef& source)
{
    // Any source format other than Bgra32 is taken as 24-bit.
    TPixelFormat format = source.format == core::PixelFormat::Bgra32 ? pf32bit : pf24bit;
    int width = source.empty() ? 0 : source.width;
    int height = source.empty() ? 0 : source.height;
    replaceDib(width, height, format, false);
    if (FBits) {
        core::BitmapRef to = Ref();
        std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(core::bytesPerPixel(source.format));
        // Copied row by row because the source's stride, its sign and padding included, can differ
        // from the DIB's.
        for (int y = 0; y < height; ++y) std::memcpy(to.row(y), source.row(y), bytes);
    }
    Changed();
}

core::Bitmap TBitmap::ToBitmap()
{
    if (!FBits) return {};
    // An independent copy, so later drawing on this bitmap does not reach it.
    return core::copyOf(Ref());
}

TColor TBitmap::TransparentColor()
{
    // tmFixed with the colour still clDefault falls through to the automatic choice.
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    if (!FBits) return FTransparentColor;
    // Row FHeight - 1 is the bottom row, so this is the bottom-left pixel. Its bytes are in B, G,
    // R order, so B=0x10, G=0x20, R=0x30 gives RGB(0x30, 0x20, 0x10).
    const std::uint8_t* p = Ref().pixel(0, FHeight - 1);
    return static_cast<TColor>(RGB(p[2], p[1], p[0]));
}

void TBitmap::SetTransparentColor(TColor value)
{
    if (value == FTransparentColor) return;
    FTransparentColor = value;
    // Setting clDefault returns to automatic mode; any other colour fixes it.
    FTransparentMode = value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value)
{
    if (value == FTransparentMode) return;
    FTransparentMode = value;
    // Switching to tmFixed keeps the current colour; if that is still clDefault, the colour
    // remains the automatic one.
    if (value == tmAuto) FTransparentColor = clDefault;
    Changed();
}

void TBitmap::Draw(TCanvas* canvas, const RECT& rect)
{
    if (!canvas || Empty()) return;
    HDC dest = canvas->Handle();
    // Uses the bitmap's own canvas as the blit source, creating its DC on first use.
    HDC source = Canvas()->Handle();
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (Transparent()) {
        // The whole bitmap is stretched into rect, and pixels of the transparent colour are left
        // out.
        TransparentBlt(dest, rect.left, rect.top, width, height, source, 0, 0, FWidth, FHeight,
                       ColorToRGB(TransparentColor()));
        return;
    }
    // The destination's previous stretch mode is restored once the copy is done.
    int oldMode = SetStretchBltMode(dest, COLORONCOLOR);
    StretchBlt(dest, rect.left, rect.top, width, height, source, 0, 0, FWidth, FHeight, canvas->CopyMode());
    SetStretchBltMode(dest, oldMode);
}

// Goes through Assign, so the bitmap takes on the decoded size and pixel format.
void TBitmap::loadDecoded(const core::Bitmap& picture) { Assign(picture.ref()); }

void TBitmap::loadBmpBytes(std::span<const std::uint8_t> bytes, const std::string& name)
{
    loadDecoded(core::decodeBmp(bytes, name));
}

void TBitmap::LoadFromStream(TStream& stream)
{
    // Everything from the stream's current position to its end is treated as one BMP file.
    std::vector<std::uint8_t> bytes = stream.ReadRemaining();
    loadBmpBytes(bytes, "bitmap");
}

void TBitmap::SaveToStream(TStream& stream)
{
    if (Empty()) throw EInvalidGraphic("Cannot save an empty bitmap");
    // Always written as 24-bit, even for a pf32bit bitmap.
    std::vector<std::uint8_t> bytes = core::encodeBmp24(Ref());
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// Reads through the core BMP reader directly rather than through a TFileStream.
void TBitmap::LoadFromFile(const std::string& path) { loadDecoded(core::readBmpFile(path)); }

void TBitmap::SaveToFile(const std::string& path)
{
    if (Empty()) throw EInvalidGraphic("Cannot save an empty bitmap");
    core::writeBmpFile(path, Ref());
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::wstring& name)
{
    TResourceStream resource(instance, name, RT_BITMAP);
    // A bitmap resource is a BMP file without its 14-byte file header; put one in front. A
    // zero pixel offset tells the reader the pixels follow the palette.
    std::vector<std::uint8_t> file(14);
    // The file size field counts the added header plus the resource. The reserved fields and the
    // pixel offset stay zero, as the vector was zero-filled.
    std::uint32_t size = static_cast<std::uint32_t>(14 + resource.Size());
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(file.data() + 2, &size, 4);
    file.insert(file.end(), resource.Memory(), resource.Memory() + resource.Size());
    loadBmpBytes(file, "bitmap resource " + toUtf8(name));
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id)
{
    // "#" followed by a number is the string form the resource functions accept for an integer
    // resource ID.
    std::wstring name = L"#" + std::to_wstring(id);
    LoadFromResourceName(instance, name);
}

void TBitmap::ReadData(TStream& stream)
{
    std::int32_t size = 0;
    stream.ReadBuffer(&size, 4);
    // The count is checked against the bytes left before anything is allocated: with a stream of
    // 100 bytes at position 4, a count of 200 throws.
    if (size < 0 || size > stream.Size() - stream.Position())
        throw EReadError("stored bitmap: byte count " + std::to_string(size) + " beyond the data");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0) stream.ReadBuffer(bytes.data(), size);
    // A count of zero clears the bitmap but keeps its pixel format.
    if (size == 0) {
        replaceDib(0, 0, FPixelFormat, false);
        Changed();
        return;
    }
    loadBmpBytes(bytes, "stored bitmap");
}

void TBitmap::Assign(TPersistent* source)
{
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap) {
        TGraphic::Assign(source);
        return;
    }
    // Assigning a bitmap to itself changes nothing.
    if (bitmap == this) return;
    Assign(bitmap->Ref());
    // An empty source gives a view with no pixels, and Assign(view) would leave pf24bit; this
    // keeps the source's format.
    if (!bitmap->FBits) replaceDib(0, 0, bitmap->FPixelFormat, false);
    FPixelFormat = bitmap->FPixelFormat;
    // The transparency settings are copied straight into the fields, without the setters' rule
    // that ties mode and colour together.
    FTransparentColor = bitmap->FTransparentColor;
    FTransparentMode = bitmap->FTransparentMode;
    SetTransparent(bitmap->Transparent());
    Changed();
}

// --- TPicture -------------------------------------------------------------------------------

const TClassInfo& TPicture::StaticClass()
{
    static const TClassInfo info = TClassInfo("TPicture", &TPersistent::StaticClass());
    return info;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// The old graphic is destroyed when replaced. The new one's changes reach the picture's OnChange
// with the picture as sender; the lambda can hold this because the picture owns the graphic.
void TPicture::adopt(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this](TObject*) {
            if (OnChange) OnChange(this);
        };
    // Replacing the graphic counts as a change, even when both old and new are null.
    if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(TGraphic* value)
{
    // Passing the graphic already held is a no-op; copying it onto itself is never attempted.
    if (value == FGraphic.get()) return;
    if (!value) {
        adopt(nullptr);
        return;
    }
    if (!dynamic_cast<TBitmap*>(value)) throw EInvalidGraphic("Unsupported graphic class " + value->ClassName());
    // The picture keeps its own copy, so the caller keeps ownership of value.
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(value);
    adopt(std::move(copy));
}

TBitmap* TPicture::Bitmap()
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
    // A missing graphic, or one that is not a bitmap, is replaced by an empty bitmap, and OnChange
    // fires.
    adopt(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& path)
{
    std::string extension = lowerExtension(path);
    auto bitmap = std::make_unique<TBitmap>();
    // The file is decoded into a fresh bitmap and adopted only on success, so a failed load leaves
    // the current graphic in place. A path with no extension gets the message "()".
    if (extension == ".bmp")
        bitmap->LoadFromFile(path);
    else if (extension == ".jpg" || extension == ".jpeg")
        bitmap->Assign(core::readJpegFile(path).ref());
    else
        throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");
    adopt(std::move(bitmap));
}

void TPicture::SaveToFile(const std::string& path)
{
    // Without a graphic nothing is written; a bitmap writes a BMP file whatever the extension.
    if (FGraphic) FGraphic->SaveToFile(path);
}

void TPicture::Assign(TPersistent* source)
{
    // A null source clears the picture.
    if (!source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* picture = dynamic_cast<TPicture*>(source)) {
        SetGraphic(picture->Graphic());
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(source);
}

// The stored form is a length byte, so the class name has at most 255 characters, then the
// graphic's own data.
void TPicture::readData(TStream& stream)
{
    std::uint8_t length = 0;
    stream.ReadBuffer(&length, 1);
    std::string className(length, '\0');
    if (length > 0) stream.ReadBuffer(className.data(), length);
    // An empty class name stands for a picture with no graphic.
    if (className.empty()) {
        adopt(nullptr);
        return;
    }
    // The class name is compared case-insensitively, and only TBitmap is known.
    if (!sameText(className, "TBitmap")) throw EInvalidGraphic("Unknown picture class " + className);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->ReadData(stream);
    adopt(std::move(bitmap));
}

void TPicture::DefineProperties(TFiler& filer)
{
    // Only a reader is registered, so "Data" is loaded here but never written.
    filer.DefineBinaryProperty("Data", [this](TStream& stream) { readData(stream); });
}

}  // namespace toolkit
