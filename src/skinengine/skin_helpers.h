// Process-wide state of the skin engine and the helpers every painter shares: text conversion
// and drawing, the control behind a window, the optional user32 functions (looked up by name,
// each may be missing), the platform's system colours and the program's bitmap resources.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/image/colour.h"
#include "core/skindata/skin_resources.h"
#include "toolkit/controls.h"
#include "toolkit/windows_api.h"

namespace skinengine {

// --- process-wide state, set up when the engine's code is first used ---
// True once the tracker has been destroyed; the hook then only passes calls on.
extern bool ShuttingDown;
// The system is of the Windows NT family / its major version is not 6.
bool IsWindowsNT();
bool NotVista();
// "ControlOfs" + module instance + thread id as eight upper-case hex digits each; the toolkit's
// global atom of that name (the window property it binds its controls with) and the window
// message registered under the same text.
const std::wstring& ControlAtomText();
ATOM ControlAtom();
UINT ControlMessage();
// The code page of ToWideText: 0, the system's default ANSI code page.
constexpr UINT TextCodePage = 0;
// The program's module: windows of this instance belong to the program.
HINSTANCE ModuleInstance();

// --- shared helpers ---
// 8-bit text in the system's default ANSI code page to UTF-16.
std::wstring ToWideText(std::string_view text);
// Draws UTF-16 text with DrawTextW on the NT family (the given length); elsewhere converts it
// back to 8-bit text and draws that up to its end. Returns the drawing function's result.
int DrawSkinText(HDC dc, std::wstring_view text, RECT& rect, UINT format);
// A `width` x `height` rectangle centred in `area`.
RECT CentredIn(const RECT& area, int width, int height);
// The toolkit control bound to the window through the ControlOfs property; null for a null
// handle or a window without it.
toolkit::TWinControl* ControlOfWindow(HWND window);
// GetScrollBarInfo when the system has it; false when it fails or is missing.
bool QueryScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO* info);
bool HasScrollBarInfo();
// Asks for WM_MOUSELEAVE through TrackMouseEvent (TME_LEAVE); nothing when the system lacks it.
void RequestMouseLeave(HWND window);
// GetComboBoxInfo when the system has it; false when it fails or is missing.
bool QueryComboBoxInfo(HWND window, COMBOBOXINFO* info);
bool HasComboBoxInfo();

// The system colour table from GetSysColor.
class WindowsSystemColours final : public core::SystemColours {
public:
    core::Colour get(int index) const override;
};
const core::SystemColours& windowsSystemColours();

// The program's own BITMAP resources ("TRACK", "TRACKVERT", "DURUDUREROR") as skin pictures.
class ProgramResources final : public core::SkinResources {
public:
    std::optional<core::SkinPicture> bitmap(std::string_view name) const override;
};
const core::SkinResources& programResources();

}  // namespace skinengine
