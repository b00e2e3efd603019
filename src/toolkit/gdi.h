// Small RAII owners of Win32 GDI handles: objects, regions, device contexts (borrowed or
// acquired), paint DCs, saved DC states and selections. Each releases what it holds on every
// exit path and cannot be copied.
#pragma once

#include <utility>

#include "toolkit/windows_api.h"

namespace toolkit {

// A GDI object (font, brush, pen, bitmap, region) deleted when this dies.
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object = nullptr) : object_(object) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other) reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    HGDIOBJ get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset(HGDIOBJ object = nullptr)
    {
        if (object_ && object_ != object) DeleteObject(object_);
        object_ = object;
    }
    HGDIOBJ release() { return std::exchange(object_, nullptr); }

private:
    HGDIOBJ object_;
};

// Selects an object into a DC and puts back what it replaced.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectGuard()
    {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// SaveDC now, RestoreDC when this dies.
class SavedDc {
public:
    explicit SavedDc(HDC dc) : dc_(dc), index_(SaveDC(dc)) {}
    ~SavedDc()
    {
        if (index_) RestoreDC(dc_, index_);
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC dc_;
    int index_;
};

// A DC to paint a window with. Borrowed when one is handed in (the wParam of WM_PAINT,
// WM_NCPAINT or WM_PRINT from a caller painting into its own DC): used as it is and left alone.
// Otherwise acquired with GetDC (client area) or GetWindowDC (whole window, frame included; null
// window: the screen) and released when this dies.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr, bool wholeWindow = false)
        : window_(window), dc_(wholeWindow ? GetWindowDC(window) : GetDC(window)), owned_(true)
    {
    }
    WindowDc(HWND window, HDC borrowed, bool wholeWindow)
        : window_(window),
          dc_(borrowed ? borrowed : wholeWindow ? GetWindowDC(window) : GetDC(window)),
          owned_(borrowed == nullptr)
    {
    }
    ~WindowDc()
    {
        if (dc_ && owned_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }
    bool borrowed() const { return !owned_; }

private:
    HWND window_;
    HDC dc_;
    bool owned_;
};

// The DC of a WM_PAINT: the one handed in through wParam (a parent painting the window into its
// own DC) or BeginPaint's, ended with EndPaint when this dies. Either way the update region is
// validated only by BeginPaint, as the system expects of a WM_PAINT handler.
class PaintDc {
public:
    PaintDc(HWND window, WPARAM wParam) : window_(window), paint_{}
    {
        dc_ = reinterpret_cast<HDC>(wParam);
        if (!dc_) {
            dc_ = BeginPaint(window, &paint_);
            began_ = true;
        }
    }
    ~PaintDc()
    {
        if (began_) EndPaint(window_, &paint_);
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }
    bool borrowed() const { return !began_; }
    // What BeginPaint reported (empty for a borrowed DC).
    const PAINTSTRUCT& paint() const { return paint_; }

private:
    HWND window_;
    HDC dc_ = nullptr;
    bool began_ = false;
    PAINTSTRUCT paint_;
};

// An owned region, deleted when this dies. SetWindowRgn takes ownership of the region it is
// given: hand it over with release().
class Region {
public:
    Region() = default;
    explicit Region(HRGN region) : region_(region) {}
    explicit Region(const RECT& rect) : region_(CreateRectRgnIndirect(&rect)) {}
    ~Region() { reset(); }
    Region(Region&& other) noexcept : region_(std::exchange(other.region_, nullptr)) {}
    Region& operator=(Region&& other) noexcept
    {
        if (this != &other) reset(std::exchange(other.region_, nullptr));
        return *this;
    }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    // A copy of a region someone else owns (null stays null).
    static Region copyOf(HRGN region)
    {
        if (!region) return Region();
        Region copy(CreateRectRgn(0, 0, 0, 0));
        if (copy) CombineRgn(copy.get(), region, nullptr, RGN_COPY);
        return copy;
    }

    HRGN get() const { return region_; }
    explicit operator bool() const { return region_ != nullptr; }
    // Adds `other` to this region; an empty Region becomes a copy of it.
    void unite(const Region& other)
    {
        if (!other) return;
        if (!region_)
            *this = copyOf(other.get());
        else
            CombineRgn(region_, region_, other.get(), RGN_OR);
    }
    void reset(HRGN region = nullptr)
    {
        if (region_ && region_ != region) DeleteObject(region_);
        region_ = region;
    }
    HRGN release() { return std::exchange(region_, nullptr); }

private:
    HRGN region_ = nullptr;
};

// A memory DC compatible with `compatible` (null: the screen), deleted when this dies.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatible = nullptr) : dc_(CreateCompatibleDC(compatible)) {}
    ~MemoryDc()
    {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace toolkit
