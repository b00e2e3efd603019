// Pictures: TGraphic, TBitmap (a DIB section whose pixels core code works on directly) and
// TPicture (the holder a TImage shows, stored in layouts as its "Data").
//
// TBitmap keeps its pixels in a bottom-up DIB section, the classic layout. Ref() hands out a
// core::BitmapRef over those very bytes (row 0 is the top row, the stride is negative), so
// core pixel operations and GDI drawing through Canvas() work on the same memory; Ref() and
// ScanLine() flush GDI's batch first. Pixel formats are pf24bit (Bgr24, the default) and
// pf32bit (Bgra32); other formats are taken as pf24bit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/image/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/gdi.h"

namespace toolkit {

class TStream;

class TGraphic : public TPersistent {
    TOOLKIT_CLASS(TGraphic)
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    bool Modified() const { return FModified; }

    // Draws the picture stretched into `rect` of the canvas.
    virtual void Draw(TCanvas* canvas, const RECT& rect) = 0;

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    virtual void LoadFromFile(const std::string& path);  // UTF-8 path
    virtual void SaveToFile(const std::string& path);
    // The graphic's part of a stored picture ("Data" after the class name).
    virtual void ReadData(TStream& stream) = 0;

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    bool FTransparent = false;
    bool FModified = false;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
extern const TEnumInfo PixelFormatInfo;

class TBitmap : public TGraphic {
    TOOLKIT_CLASS(TBitmap)
public:
    TBitmap();
    TBitmap(int width, int height, TPixelFormat format = pf24bit);
    ~TBitmap() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int value) override { SetSize(value, FHeight); }
    void SetHeight(int value) override { SetSize(FWidth, value); }
    // Keeps the pixels of the overlapping part; new pixels are black. Throws
    // core::FormatError(TooLarge) for a size no picture may have, EOutOfResources when the
    // system refuses the DIB.
    void SetSize(int width, int height);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // pf24bit or pf32bit; any other format means pf24bit. Converts the pixels.
    void SetPixelFormat(TPixelFormat value);

    // The DIB section (null while empty), owned by this bitmap.
    HBITMAP Handle() const { return static_cast<HBITMAP>(FDib.get()); }
    bool HandleAllocated() const { return static_cast<bool>(FDib); }
    // Takes over a bitmap handle (DDB or DIB): its pixels are copied into a 24-bit DIB and the
    // handle is deleted.
    void SetHandle(HBITMAP bitmap);
    // A canvas drawing on the bitmap, owned by it.
    TCanvas* Canvas();

    // The pixels: Ref().row(0) is the top row. Empty view while the bitmap is empty.
    core::BitmapRef Ref();
    // Row `row` (0 = top); throws EInvalidGraphic for a row outside the bitmap.
    std::uint8_t* ScanLine(int row);
    // Replaces size, format and pixels with a copy of `source` (Bgr24 or Bgra32).
    void Assign(const core::BitmapRef& source);
    core::Bitmap ToBitmap();

    // tmAuto: the colour of the bottom-left pixel; tmFixed: the colour set.
    TColor TransparentColor();
    void SetTransparentColor(TColor value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value);

    void Draw(TCanvas* canvas, const RECT& rect) override;
    // BMP files of every kind the core reader accepts; written as 24-bit BMP.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    void LoadFromFile(const std::string& path) override;
    void SaveToFile(const std::string& path) override;
    // A bitmap resource (RT_BITMAP) of a module, of any depth.
    void LoadFromResourceName(HINSTANCE instance, const std::wstring& name);
    void LoadFromResourceID(HINSTANCE instance, int id);
    // Stored form: a 32-bit byte count, then a BMP file.
    void ReadData(TStream& stream) override;

    void Assign(TPersistent* source) override;
    // Releases the canvas's DC (the DIB stays); the next drawing makes a new one.
    void FreeContext();

private:
    class BitmapCanvas;
    void replaceDib(int width, int height, TPixelFormat format, bool keepPixels);
    void loadDecoded(const core::Bitmap& picture);
    void loadBmpBytes(std::span<const std::uint8_t> bytes, const std::string& name);

    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pf24bit;
    GdiObject FDib;
    std::uint8_t* FBits = nullptr;  // not owned: the DIB section's memory
    std::unique_ptr<BitmapCanvas> FCanvas;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
};

// The picture of an image control: holds one graphic (a TBitmap here) or none.
class TPicture : public TPersistent {
    TOOLKIT_CLASS(TPicture)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // Stores a copy of `value` (null clears the picture).
    void SetGraphic(TGraphic* value);
    // The graphic as a bitmap; a picture holding something else (or nothing) gets an empty
    // bitmap in its place.
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // .bmp, .jpg and .jpeg files (by extension, any case); throws EInvalidGraphic for others.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path);

    void Assign(TPersistent* source) override;
    // "Data": the graphic's class name (a length byte and the name), then its ReadData part.
    void DefineProperties(TFiler& filer) override;

    TNotifyEvent OnChange;

private:
    void adopt(std::unique_ptr<TGraphic> graphic);
    void readData(TStream& stream);

    std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace toolkit
