// The engine's process-wide state, the shared text and window helpers, the optional user32
// functions, system colours and the program's bitmap resources.
#include "skinengine/skin_helpers.h"

#include <cstring>
#include <vector>

#include "core/image/bmp.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"

namespace skinengine {

// Cleared again by each new tracker's constructor and set by its destructor; CbtHookProc checks it
// before it touches the tracker.
bool ShuttingDown = false;

namespace {

using GetScrollBarInfoFn = BOOL(WINAPI*)(HWND, LONG, PSCROLLBARINFO);
using TrackMouseEventFn = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
using GetComboBoxInfoFn = BOOL(WINAPI*)(HWND, PCOMBOBOXINFO);

// user32 and the optional functions, looked up once. The library reference is held for the life
// of the process (the functions are called until its last window is gone).
struct OptionalFunctions {
    // Resolves each function by its exported name. A name the system lacks leaves that pointer
    // null, and every Query, Has and Request helper below tests for null before calling.
    OptionalFunctions()
    {
        library = LoadLibraryW(L"user32.dll");
        // Without the library all three pointers stay null, so every optional call reports failure
        // or does nothing.
        if (!library) return;
        getScrollBarInfo = reinterpret_cast<GetScrollBarInfoFn>(reinterpret_cast<void*>(GetProcAddress(library, "GetScrollBarInfo")));
        trackMouseEvent = reinterpret_cast<TrackMouseEventFn>(reinterpret_cast<void*>(GetProcAddress(library, "TrackMouseEvent")));
        getComboBoxInfo = reinterpret_cast<GetComboBoxInfoFn>(reinterpret_cast<void*>(GetProcAddress(library, "GetComboBoxInfo")));
    }
    ~OptionalFunctions()
    {
        if (library) FreeLibrary(library);
    }
    HMODULE library = nullptr;
    GetScrollBarInfoFn getScrollBarInfo = nullptr;
    TrackMouseEventFn trackMouseEvent = nullptr;
    GetComboBoxInfoFn getComboBoxInfo = nullptr;
};

// A function-local static: built on the first call, then shared for the rest of the process and
// destroyed at exit.
const OptionalFunctions& optionalFunctions()
{
    static const OptionalFunctions functions;
    return functions;
}

// Looked up when the program starts, as the painters expect them to be known.
const OptionalFunctions& g_lookedUpAtStart = optionalFunctions();

DWORD systemVersion()
{
    // GetVersion is read once and cached; IsWindowsNT and NotVista both decode this same value.
    static const DWORD version = GetVersion();
    return version;
}

// The BITMAP resource's bytes (a DIB without its file header) as a BMP file.
std::optional<std::vector<std::uint8_t>> bitmapResourceAsFile(const std::wstring& name)
{
    HINSTANCE instance = toolkit::MainInstance();
    HRSRC info = FindResourceW(instance, name.c_str(), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    if (!info) return std::nullopt;
    HGLOBAL loaded = LoadResource(instance, info);
    const auto* data = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
    DWORD size = SizeofResource(instance, info);
    // A resource too small to hold a BITMAPINFOHEADER cannot be rewrapped, so it yields nothing.
    if (!data || size < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    // The header must claim at least the basic size and must fit inside the resource.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size) return std::nullopt;
    std::uint32_t colours = header.biClrUsed;
    // With biClrUsed 0, a palette image has the full table for its depth. For example, 8 bits
    // gives 1 << 8 = 256 entries, while 24 bits gives 0 entries.
    if (colours == 0 && header.biBitCount <= 8) colours = 1u << header.biBitCount;
    if (colours > 256) return std::nullopt;
    // Three DWORD colour masks follow a basic 40-byte header only when compression is
    // BI_BITFIELDS.
    std::uint32_t masks = (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER)) ? 12 : 0;
    // The pixel offset is counted from the start of the file. An 8-bit image with a 40-byte header
    // gives 14 + 40 + 256 * 4 = 1078; a 24-bit one gives 14 + 40 = 54; BI_BITFIELDS adds 12,
    // giving 66.
    std::uint32_t offset = 14 + header.biSize + colours * 4 + masks;
    // The vector starts zeroed, so the reserved bytes 6 to 9 of the 14-byte file header stay 0.
    std::vector<std::uint8_t> file(14 + static_cast<std::size_t>(size));
    std::uint32_t fileSize = static_cast<std::uint32_t>(file.size());
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &fileSize, 4);
    std::memcpy(&file[10], &offset, 4);
    std::memcpy(&file[14], data, size);
    return file;
}

}  // namespace

// GetVersion sets the high bit only on systems outside the NT family.
bool IsWindowsNT() { return (systemVersion() & 0x80000000u) == 0; }
// The low byte of GetVersion's result is the major version.
bool NotVista() { return (systemVersion() & 0xFF) != 6; }

const std::wstring& ControlAtomText()
{
    static const std::wstring text = toolkit::ControlAtomName();
    return text;
}

// The toolkit's atom: the engine finds the toolkit's controls through it, and the toolkit deletes
// it when the program ends.
ATOM ControlAtom() { return toolkit::ControlAtom(); }

UINT ControlMessage()
{
    // The message is registered once under the same text as the atom.
    static const UINT message = RegisterWindowMessageW(ControlAtomText().c_str());
    return message;
}

HINSTANCE ModuleInstance() { return toolkit::MainInstance(); }

std::wstring ToWideText(std::string_view text) { return toolkit::ansiToWide(text, TextCodePage); }

int DrawSkinText(HDC dc, std::wstring_view text, RECT& rect, UINT format)
{
    // On the NT family the length is passed explicitly. The ANSI path passes -1 instead, so it
    // draws only up to the first null character.
    if (IsWindowsNT()) return DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
    std::string ansi = toolkit::wideToAnsi(text, TextCodePage);
    return DrawTextA(dc, ansi.c_str(), -1, &rect, format);
}

RECT CentredIn(const RECT& area, int width, int height)
{
    // Halves are truncated. For example, a 100-wide area and a 21-wide item give left = (100 - 21)
    // / 2 = 39. An item wider than the area gets a negative offset and spills over both sides.
    const LONG left = area.left + (area.right - area.left - width) / 2;
    const LONG top = area.top + (area.bottom - area.top - height) / 2;
    return RECT{left, top, left + width, top + height};
}

toolkit::TWinControl* ControlOfWindow(HWND window)
{
    if (!window) return nullptr;
    // The property value is cast to a control as it stands; it is not checked.
    return static_cast<toolkit::TWinControl*>(GetPropW(window, MAKEINTATOM(ControlAtom())));
}

bool QueryScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO* info)
{
    auto function = optionalFunctions().getScrollBarInfo;
    return function && function(window, objectId, info) != FALSE;
}

bool HasScrollBarInfo() { return optionalFunctions().getScrollBarInfo != nullptr; }

void RequestMouseLeave(HWND window)
{
    auto function = optionalFunctions().trackMouseEvent;
    if (!function) return;
    TRACKMOUSEEVENT request{};
    request.cbSize = 16;  // the record as the first systems knew it: size, flags, window, hover time
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    function(&request);
}

bool QueryComboBoxInfo(HWND window, COMBOBOXINFO* info)
{
    auto function = optionalFunctions().getComboBoxInfo;
    return function && function(window, info) != FALSE;
}

bool HasComboBoxInfo() { return optionalFunctions().getComboBoxInfo != nullptr; }

core::Colour WindowsSystemColours::get(int index) const
{
    if (index < 0 || index >= core::syscolour::Count) return 0;
    // Only the 24 RGB bits are kept. An index outside the table gives 0.
    return static_cast<core::Colour>(GetSysColor(index)) & 0xFFFFFF;
}

const core::SystemColours& windowsSystemColours()
{
    static const WindowsSystemColours colours;
    return colours;
}

std::optional<core::SkinPicture> ProgramResources::bitmap(std::string_view name) const
{
    auto file = bitmapResourceAsFile(toolkit::toWide(name));
    if (!file) return std::nullopt;
    try {
        // A decoding failure surfaces as an exception and is turned into "no bitmap".
        return core::SkinPicture(core::decodeBmp(*file, std::string(name)), core::bmpFileBitDepth(*file));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const core::SkinResources& programResources()
{
    static const ProgramResources resources;
    return resources;
}

}  // namespace skinengine
