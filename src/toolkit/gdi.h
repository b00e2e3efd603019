// Small RAII owners of Win32 GDI handles: objects, device contexts, saved DC states and
// selections. Each releases what it holds on every exit path and cannot be copied.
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

// GetDC / GetWindowDC of a window (null: the screen), released when this dies.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr, bool wholeWindow = false)
        : window_(window), dc_(wholeWindow ? GetWindowDC(window) : GetDC(window))
    {
    }
    ~WindowDc()
    {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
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
