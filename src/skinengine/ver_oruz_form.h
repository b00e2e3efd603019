// TVerOruzForm: the skinning object of one window. It subclasses the window, computes the frame
// sizes from the skin's border pieces, answers WM_NCCALCSIZE and WM_NCHITTEST for that frame,
// paints borders, title, caption text and caption buttons, shapes the window with a region cut
// from the border pictures, runs its own system menu, and carries out maximise, minimise,
// restore and close itself. When skinning is switched off or the object goes, it restores the
// window as it found it: procedure, style, size, region, and the form's WindowProc and colour.
//
// The object is a component owned by the toolkit form of the window (so it goes with the form),
// or has no owner for a plain window (the tracker frees it). Its window procedure runs in three
// stages: stage 1 for every window, stage 2 for windows whose frame is skinned, stage 3 once the
// object is active (State != wsAttached).
//
// Its operations are spread over the files named after it: the window procedure, activation and
// the form hook (ver_oruz_form.cpp), attachment and detachment (ver_oruz_form_attach.cpp), the
// MDI client hook (ver_oruz_form_mdi.cpp), frame painting and the region
// (ver_oruz_form_paint.cpp), and the system menu, window commands and non-client mouse
// (ver_oruz_form_commands.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "skinengine/method_hook.h"
#include "skinengine/nc_objects.h"
#include "skinengine/window_subclass.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/forms.h"
#include "toolkit/gdi.h"
#include "toolkit/timer.h"

namespace skinengine {

class TSkinData;
class TVerOruzMenu;
class TMenuBtn;
class SysPopupMenu;
class TSkinControl;

// ShowState values.
constexpr std::uint8_t ssNormal = 0;
constexpr std::uint8_t ssMaximized = 1;
constexpr std::uint8_t ssMinimized = 2;

// StyleFlags bits.
constexpr std::uint8_t sfMaximizeBox = 1;
constexpr std::uint8_t sfMinimizeBox = 2;
constexpr std::uint8_t sfContextHelp = 4;
constexpr std::uint8_t sfSystemMenu = 8;
constexpr std::uint8_t sfKeepSysMenu = 16;

// FrameKind values.
constexpr std::uint8_t fkSizeable = 0;
constexpr std::uint8_t fkFixed = 1;
constexpr std::uint8_t fkNoCaption = 2;
constexpr std::uint8_t fkDialog = 3;

// MdiRole values.
constexpr std::uint8_t mrPlain = 0;
constexpr std::uint8_t mrMdiFrame = 1;
constexpr std::uint8_t mrMdiChild = 2;

// State values: the object's life cycle. The frame is painted in wsActive and wsReskinning only.
constexpr int wsAttached = 0;    // attached, waiting for WM_SKINACTIVATE
constexpr int wsActive = 1;
constexpr int wsReskinning = 3;
constexpr int wsDestroying = 4;  // inside WM_NCDESTROY
constexpr int wsResizing = 5;    // activation sizes the window to the skinned frame
constexpr int wsDestroyed = 6;   // the window is gone; the tracker frees the object

// The four border pieces of the frame, as DrawBorderPiece and BuildBorderPiece name them.
constexpr int bpLeft = 1;
constexpr int bpRight = 2;
constexpr int bpTop = 3;
constexpr int bpBottom = 4;

class TVerOruzForm : public toolkit::TComponent {
    TOOLKIT_CLASS(TVerOruzForm)
public:
    explicit TVerOruzForm(toolkit::TComponent* owner);

    // --- attachment ---
    // For a toolkit form (the tracker has set Window and ClassNameForEvents).
    void AttachToForm(TSkinData* skinData, toolkit::TCustomForm* form);
    // For a plain window, and the second half of AttachToForm. Nothing if already subclassed.
    void Attach(TSkinData* skinData);
    // Restores everything and lets go of the window. (Inside WM_NCDESTROY the object lets go of
    // its dying window by itself, without restoring what dies with it.)
    void Detach();
    // The control-skinning step of activation and re-skin: gives child controls their skinned
    // objects (controls/form_controls.cpp).
    void SkinChildControls();

    // --- skinned controls (controls/form_controls.cpp) ---
    // Lists a skinned control; true when it was listed already.
    bool AddControl(TSkinControl* control);
    void RemoveControl(TSkinControl* control);
    // Frees the listed controls whose window has been destroyed.
    void FreeDeadControls();
    // Frees every listed control, each told to Unskin first while its window lives.
    void FreeAllControls();
    // Tells every listed control that the skin changed.
    void SkinChangeControls();

    // --- control kind mapping (controls/form_controls.cpp) ---
    // Every control of a toolkit form, then its windowed controls in tab order.
    void SkinFormControls(toolkit::TCustomForm* form);
    // Every control `owner` owns.
    void SkinComponents(toolkit::TComponent* owner);
    // Every child control of a windowed control.
    void SkinChildren(toolkit::TControl* control);
    // Classifies one toolkit control and attaches its skinned object, at most once.
    void SkinControl(toolkit::TControl* control, toolkit::TComponent* owner);
    // The Skin3rd line for the class (upper-cased name), if any: true when a line maps it,
    // whether or not an object was attached.
    bool SkinThirdParty(toolkit::TControl* control, const std::string& className);
    // Every WS_CHILD child window of a plain window.
    void SkinWindowChildren(HWND window);
    // Classifies one child window by its class name and style.
    void SkinChildWindow(HWND window);
    // Attaches a new skinned object to a toolkit control (and lists it).
    void AttachSkin(TSkinControl* skin, bool changeColor);
    // The control already has a skinned object, its own or a listed one.
    bool ControlSkinned(toolkit::TControl* control);

    // --- frame ---
    // Frame sizes and caption objects from the skin (attachment and re-skin).
    void ComputeFrameSizes();
    void ResizeToClient(bool reskin);
    void PaintFrame(HDC dc = nullptr);
    void UpdateRegion();
    void BuildIconBitmap();
    // Draws border piece `index` (bpLeft, bpRight, bpTop, bpBottom) into `rect` of the DC.
    void DrawBorderPiece(int index, const RECT& rect, HDC dc);
    // The same piece as pixels of the rectangle's size (active or inactive frame).
    core::Bitmap BuildBorderPiece(int index, int width, int height);
    // Re-reads the skin: frame sizes, caption objects, icon, region; then repaints.
    void ReadSkinAgain();
    // Applies a changed skin to the window and its controls (WM_SKINRESKIN for a form).
    void RecolourWindow();

    // --- caption objects ---
    void UpdateButtonVisibility();
    // The visible caption button (Action >= 0) under the point, else the menu-bar button, else
    // null. Window coordinates.
    TNCObject* ObjectAt(POINT windowPoint);
    // A mouse message's screen point in window coordinates.
    POINT WindowPoint(LPARAM screenPoint);
    POINT WindowPointFromScreen(POINT screen);
    // Paints a caption button's cell over the saved title background, straight into the window.
    void PaintCaptionButton(TWinSysButton* button);
    void ReleaseHotObject();

    // --- the skinned menu bar (ver_oruz_form_menus.cpp, menu_tracking.cpp) ---
    // Shows the button's drop-down (and those the keyboard or mouse switch to) until the menu
    // closes; a button without one gets its command.
    void OpenMenu(TMenuBtn* button);

    // --- system menu and window commands ---
    // Opens the skinned system menu at the point (or, for a second click within the double-click
    // time on the icon, closes the window). False when it had nothing to show.
    bool ShowSystemMenu(POINT screenPoint);
    void DoButtonAction(TWinSysButton* button, POINT screenPoint);
    void MaximizeToggle();
    void RestoreWindow();
    void MinimizeToggle();
    void CloseWindow();
    void MdiChildCommand(WPARAM command);
    void RefreshShowState();

    // --- the design's fields ---
    // The form's WindowProc before the engine's hook (empty when the form is not hooked).
    const toolkit::TWndMethod& PrevFormWindowProc() const { return FFormHook.Previous(); }
    WNDPROC PrevWndProc() const { return FSubclass.Previous(); }
    void* WndProcStub() const { return FSubclass.Stub(); }
    WNDPROC PrevMdiClientProc() const { return FMdiClientSubclass.Previous(); }
    void* MdiClientStub() const { return FMdiClientSubclass.Stub(); }
    std::unique_ptr<toolkit::TFont> CaptionFont;
    std::uint8_t Activated = 0;
    toolkit::TTimer* HintTimer = nullptr;  // owned as a component
    std::wstring CaptionPrefix = L"  ";
    std::wstring CaptionSuffix = L" ";
    std::string WinClassName;  // the window's class name
    std::uint8_t FrameSkinned = 0;
    RECT SavedClientRect{};
    DWORD LastSysMenuTick = 0;
    UINT DoubleClickTime = 0;
    int CaptionTextWidth = 0;
    HWND OwnerWindow = nullptr;  // GW_OWNER
    HICON SmallIcon = nullptr;
    int SmallIconSize = 16;
    std::wstring DialogCaption;
    int BorderLeft = 0;
    int TitleHeight = 0;
    int BorderRight = 0;
    int BorderBottom = 0;
    RECT WindowRect{};
    RECT CaptionTextRect{};
    RECT OrigFrameSize{};
    int MenuBarHeight = 0;
    int ButtonCount = 0;
    std::uint8_t Tracking = 0;
    std::uint8_t RightToLeft = 0;
    std::uint8_t Sizeable = 0;
    std::uint8_t Unicode = 0;
    std::uint8_t IsMessageDialog = 0;
    std::uint8_t IsChild = 0;
    // The skinned system menu while it is open. Owned by ShowSystemMenu, which frees it after the
    // menu loop has returned: a window that goes while its menu is open only ends the loop.
    SysPopupMenu* SysPopup = nullptr;
    HWND MdiClient = nullptr;
    std::uint8_t SavedMenuUpdate = 0;
    HMENU WindowMenu = nullptr;
    HMENU SystemMenu = nullptr;
    HMENU TrackedMenu = nullptr;
    toolkit::TColor SavedColor = toolkit::clBtnFace;
    DWORD Style = 0;
    int RightButtonsWidth = 0;
    TNCObject* HotObject = nullptr;  // not owned
    HRGN Region = nullptr;           // given to the window: the system owns and frees it
    std::uint8_t HasRegion = 0;
    toolkit::TCustomForm* Form = nullptr;  // not owned
    HWND Window = nullptr;
    std::unique_ptr<toolkit::TCanvas> FrameCanvas;
    std::unique_ptr<toolkit::TCanvas> ControlCanvas;
    TSkinData* SkinData = nullptr;  // not owned
    TVerOruzMenu* MenuBar = nullptr;
    std::vector<std::unique_ptr<TWinSysButton>> CaptionButtons;
    std::unique_ptr<toolkit::TBitmap> IconBitmap;
    std::unique_ptr<toolkit::TBitmap> TitleBitmap;
    // Skinned-control objects, freed by this object (those hooked to a toolkit control also go
    // with their control, and leave this list then).
    std::vector<TSkinControl*> Controls;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int RegionWidth = 0;
    int RegionHeight = 0;
    std::uint8_t Active = 1;
    std::uint8_t MdiRole = mrPlain;
    std::uint8_t FrameKind = fkFixed;
    std::uint8_t StyleFlags = 0;
    std::uint8_t ShowState = ssNormal;
    int State = wsAttached;
    toolkit::TComponent* HoverControl = nullptr;  // not owned
    std::string ClassNameForEvents;
    // Milliseconds the mouse has rested on the hot caption button (the hint clock).
    int HintClock = 0;

protected:
    ~TVerOruzForm() override;
    void BeforeDestruction() override;

private:
    friend class TWinSysButton;

    void WndProc(toolkit::TMessage& message);
    void stage1(toolkit::TMessage& message);
    void stage2(toolkit::TMessage& message);
    void stage3(toolkit::TMessage& message);
    void FormWndProc(toolkit::TMessage& message);
    void MdiClientWndProc(toolkit::TMessage& message);
    // Pass the message on to the window's previous procedure, the form's previous WindowProc or
    // the MDI client's previous procedure, and answer whether this object survived the call
    // (the window's own code may free it: a form closed from a handler).
    bool passOn(toolkit::TMessage& message);
    bool passOnToForm(toolkit::TMessage& message);
    bool passOnToMdiClient(toolkit::TMessage& message);
    // Runs `call` and answers whether this object survived it.
    template <class Call>
    bool survives(Call&& call)
    {
        std::shared_ptr<bool> alive = FAlive;
        call();
        return *alive;
    }

    void activate();
    void reskin();
    void ncCalcSize(toolkit::TMessage& message);
    void ncHitTest(toolkit::TMessage& message);
    void ncPaint(toolkit::TMessage& message);
    void ncActivate(toolkit::TMessage& message);
    void onSize(toolkit::TMessage& message);
    void systemCommand(toolkit::TMessage& message);
    void ncMouseMove(toolkit::TMessage& message);
    void ncLButtonDown(toolkit::TMessage& message);
    void ncLButtonUp(toolkit::TMessage& message);
    void ncLButtonDblClk(toolkit::TMessage& message);
    void ncRButtonDown(toolkit::TMessage& message);
    // The skinned system menu: its items from the window's system menu (or the fixed four of
    // the oldest systems), then the menu loop and the chosen command.
    void addSystemMenuItems(SysPopupMenu& popup, bool oldNt);
    void runSystemMenu(SysPopupMenu& popup, POINT screenPoint, bool oldNt);
    bool drawOrMeasurePopupItem(toolkit::TMessage& message);
    // The menu bar's part of attachment, detachment and the window's messages.
    void createMenuBar();
    void releaseMenuBar(bool giveMenuBack);
    bool menuItemMessage(toolkit::TMessage& message);
    void menuChanged(toolkit::TMessage& message);
    void menuAccelerator(toolkit::TMessage& message);
    bool keyMenu(LPARAM key);
    void openMenuAt(LPARAM screenPoint);
    void fitMenuGivenBack(const RECT& skinnedClient);
    void hintTimerTick(toolkit::TObject* sender);
    void removeSystemMenuStyle();
    void restoreSystemMenuStyle();
    // Detach; with `windowGoing` (inside WM_NCDESTROY) nothing that dies with the window is given
    // back.
    void detach(bool windowGoing);
    void giveBackFrameSize();
    void paintTitleBar(HDC dc, int width, int height, bool minimized);
    void drawCaptionText(HDC bufferDc, const RECT& titleRect);
    void layoutCaptionButtons(int windowWidth);
    void drawCaptionIcon(HDC dc, const RECT& rect);
    void captureTitleBackground();
    void setStyle(DWORD style);
    std::wstring windowText() const;

    WindowSubclass FSubclass;
    WindowSubclass FMdiClientSubclass;
    MethodHook FFormHook;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    bool FSuppressFramePaint = false;
    bool FDetached = false;
    // The skinned client rectangle has been given to the window (WM_NCCALCSIZE): only then does
    // detaching have a frame size to give back.
    bool FFrameApplied = false;
    // Counts calls of the previous procedure, so that a message whose handling failed before it
    // got there is still passed on.
    unsigned FPreviousCalls = 0;
    // The window as it was found, to give it back exactly.
    DWORD FOriginalStyle = 0;
    toolkit::Region FOriginalRegion;  // a copy, owned until handed back
    bool FFormColourSaved = false;
    // The title bar as last painted, before the caption buttons went on it: the background a
    // caption button is redrawn over when its state changes.
    core::Bitmap FTitleBack;
};

}  // namespace skinengine
