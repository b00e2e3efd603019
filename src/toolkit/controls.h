// Controls: TControl (anything on a form), TGraphicControl (windowless, painted and fed with
// mouse messages by its parent), TWinControl (a Win32 window made on demand) and
// TCustomControl (a window the control paints itself).
//
// Window classes: every windowed control registers a window class named exactly like its
// toolkit class (ClassName()). Standard controls superclass the system class (CreateSubClass
// copies "BUTTON"'s WNDCLASSEXW, keeps its procedure as the control's default procedure and
// puts the toolkit's in its place). A control binds itself to its window through
// lpCreateParams / the first message, and through the window property whose atom is named
// "ControlOfs%.8X%.8X" (module instance, thread id), so FindControl(hwnd) finds it.
//
// Routing: the window procedure wraps the message in a TMessage and calls WindowProc, a
// replaceable TWndMethod that starts as WndProc. WndProc does the toolkit's bookkeeping (mouse
// routing to windowless children, CM_MOUSEENTER / CM_MOUSELEAVE, focus) and Dispatches;
// Dispatch runs the class's handler or DefaultHandler, which calls the default window
// procedure. Perform sends a message straight into WindowProc. A parent reflects WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM, WM_CTLCOLOR*,
// WM_HSCROLL / WM_VSCROLL, WM_CHARTOITEM and WM_VKEYTOITEM of a child control to that child as
// CN_BASE + message through the child's Perform. No exception leaves a window procedure: it is
// handed to Application->HandleException.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/component.h"
#include "toolkit/graphics.h"
#include "toolkit/messages.h"

namespace toolkit {

class TControl;
class TWinControl;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
// From the MK_* flags of a mouse message's wParam (plus Alt from the keyboard).
TShiftState KeysToShiftState(WPARAM keys);
// From the keyboard state (Shift, Ctrl, Alt) now.
TShiftState KeyboardStateToShiftState();

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, wchar_t& Key)>;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
extern const TIdentMap CursorIdents;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern const TEnumInfo BiDiModeInfo;
extern const TEnumInfo AlignInfo;

enum TControlStateItem {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
    csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = TSet<TControlStateItem>;

enum TControlStyleItem {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
    csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
    csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents,
    csNeedsBorderPaint, csParentBackground
};
using TControlStyle = TSet<TControlStyleItem>;

// The windowed control behind a window handle (through the ControlOfs window property);
// null for a null handle or a window that is not a toolkit control of this thread.
TWinControl* FindControl(HWND window);
// The atom of the ControlOfs window property (added on first use) and its name. The skin engine
// finds toolkit controls through the same atom.
ATOM ControlAtom();
std::wstring ControlAtomName();
// Deletes the atom; the toolkit does so when the program ends, after its last form has gone.
void ReleaseControlAtom();

// The control the mouse is over (windowless ones included), as the last mouse message saw it.
TControl* GetMouseControl();
// The control that has the mouse captured (a windowless one through its parent's capture).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

// The entries of `candidates` with the given names, in that order; throws EPropertyError for
// a name that is not among them.
std::vector<TPropInfo> pickProps(std::span<const TPropInfo> candidates, std::initializer_list<const char*> names);

class TControl : public TComponent {
    TOOLKIT_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);

    // The properties TControl implements but leaves to descendants to publish, picked by name
    // for a descendant's table: Align, BiDiMode, Caption, ClientHeight, ClientWidth, Color,
    // Enabled, Font, ParentBiDiMode, ParentColor, ParentFont, ParentShowHint, ShowHint, Text,
    // Visible, OnClick, OnDblClick, OnMouseDown, OnMouseMove, OnMouseUp, OnResize.
    static std::vector<TPropInfo> Publishable(std::initializer_list<const char*> names);

    // --- place ---
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* value) override;
    TComponent* GetParentComponent() override;
    bool HasParent() override { return true; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return RECT{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
    // The client area in client coordinates: (0, 0, Width, Height) for windowless controls.
    virtual RECT ClientRect();
    int ClientWidth() { return ClientRect().right; }
    int ClientHeight() { return ClientRect().bottom; }
    virtual void SetClientWidth(int value);
    virtual void SetClientHeight(int value);
    // Screen position of the client area's top-left corner.
    virtual POINT ClientOrigin();
    POINT ClientToScreen(POINT point);
    POINT ScreenToClient(POINT point);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    // --- look ---
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    // Caption and Text are one text, passed through WM_GETTEXT / WM_SETTEXT so that a
    // replaced WindowProc sees them; a window keeps it itself, a windowless control here.
    std::wstring Caption() { return GetText(); }
    void SetCaption(const std::wstring& value) { SetText(value); }
    std::wstring Text() { return GetText(); }
    void SetText(const std::wstring& value);
    const std::wstring& Hint() const { return FHint; }
    void SetHint(const std::wstring& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    bool MouseCapture();
    void SetMouseCapture(bool value);

    // --- messages ---
    const TWndMethod& WindowProc() const { return FWindowProc; }
    // An empty method puts the control's own WndProc back.
    void SetWindowProc(const TWndMethod& value);
    virtual void WndProc(TMessage& message);
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    // Sends a message straight into WindowProc and returns its Result.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // --- actions ---
    virtual void Invalidate();
    void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    void BringToFront();
    void SendToBack();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    void SetName(const std::string& value) override;
    void Loaded() override;

protected:
    void BeforeDestruction() override;
    virtual std::wstring GetText();
    virtual void Resize();
    // Invalidates the control's area on its parent (windowless controls).
    void InvalidateControl(bool isVisible, bool isOpaque);
    // The parent lays aligned controls out again.
    void RequestAlign();
    virtual void Changed() {}
    void setBoundsFields(int left, int top, int width, int height);

    // Message handlers; each ends with TControl's base Dispatch for the inherited behaviour.
    void WMMouseButton(TMessage& message, TMouseButton button, bool down, bool isDouble);
    void WMMouseMove(TMessage& message);

    TWinControl* FParent = nullptr;  // not owned
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    std::wstring FText;
    std::wstring FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TControlState FControlState;
    TControlStyle FControlStyle;
    TWndMethod FWindowProc;

private:
    friend class TWinControl;
    void parentFontChanged();
    void parentColorChanged();
};

// A canvas on a control: the paint DC while the control paints, otherwise a DC of the
// control's window (a windowless control's parent, moved and clipped to the control) that is
// released after the message that asked for it.
class TControlCanvas : public TCanvas {
    TOOLKIT_CLASS(TControlCanvas)
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    ~TControlCanvas() override;
    TControl* Control() const { return FControl; }
    // Releases a DC the canvas got for itself.
    void FreeHandle() override;

protected:
    void CreateHandle() override;

private:
    TControl* FControl;  // not owned
    HWND FWindow = nullptr;
    HDC FOwnDc = nullptr;
};

// Releases the DCs that control canvases got outside painting; runs after every message.
void FreeDeviceContexts();

class TGraphicControl : public TControl {
    TOOLKIT_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* owner);
    TCanvas* Canvas() { return FCanvas.get(); }
    void Dispatch(TMessage& message) override;

protected:
    ~TGraphicControl() override;
    // Draws the control at (0, 0) on Canvas(); its parent has moved and clipped the DC.
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// What CreateWnd passes to CreateWindowExW, filled by CreateParams.
struct TCreateParams {
    std::wstring Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSEXW WindowClass{};
    std::wstring WinClassName;
};

class TWinControl : public TControl {
    TOOLKIT_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);

    // TControl::Publishable plus ParentBackground, TabOrder, TabStop, OnEnter, OnExit,
    // OnKeyDown, OnKeyPress, OnKeyUp.
    static std::vector<TPropInfo> Publishable(std::initializer_list<const char*> names);

    // The window, created (with the parents' windows) when first asked for; null once the
    // control is being destroyed.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    // A foreign window to live in when the control has no toolkit parent.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND value);
    // Created and visible on screen as far as the toolkit knows.
    bool Showing() const;

    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    // Windowless controls first, then windowed ones, each in insertion order.
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(TControl* control) const;
    // The topmost visible windowless child at `point` (client coordinates) that is enabled
    // (or any when allowDisabled), or a windowed one when allowWinControls; null if none.
    TControl* ControlAtPos(POINT point, bool allowDisabled, bool allowWinControls = false);

    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    // The windowed controls inside this one in tab order, recursively (each followed by its
    // own children).
    void GetTabOrderList(std::vector<TWinControl*>& list);
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent);
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    bool CanFocus();
    bool Focused();
    virtual void SetFocus();

    // Paints the windowless children from `first` on (all when null) into `dc`, each with the
    // viewport origin moved to its position and the clip cut to its bounds.
    void PaintControls(HDC dc, TControl* first);
    // Sends the message to every child control (Perform), stopping at the first non-zero Result.
    void Broadcast(TMessage& message);
    void NotifyControls(UINT msg);
    void RecreateWnd();
    void DestroyHandle();
    // Moves the contents (children and painted area) by dx, dy.
    void ScrollBy(int dx, int dy);
    TBrush* Brush() { return FBrush.get(); }
    // Lay the aligned children out again.
    void Realign();

    RECT ClientRect() override;
    POINT ClientOrigin() override;
    void SetClientWidth(int value) override;
    void SetClientHeight(int value) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    void Repaint() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void Loaded() override;

    bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
    void SetParentBackground(bool value);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Key messages as the classic toolkit runs them: KeyDown / KeyUp / KeyPress and their
    // events (after the form's, with KeyPreview); true when the key was used up.
    bool DoKeyDown(TMessage& message);
    bool DoKeyUp(TMessage& message);
    bool DoKeyPress(TMessage& message);

protected:
    ~TWinControl() override;
    void BeforeDestruction() override;
    virtual void CreateParams(TCreateParams& params);
    // Superclasses a system window class: copies its WNDCLASSEXW into params and keeps its
    // procedure as this control's default procedure.
    void CreateSubClass(TCreateParams& params, const wchar_t* systemClass);
    virtual void CreateHandle();
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    // Paints the window itself into `dc` (the default procedure's painting unless overridden).
    virtual void PaintWindow(HDC dc);
    void PaintHandler(TMessage& message);
    virtual void AlignControls(TControl* control, RECT& rect);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(wchar_t& key);
    virtual void DoEnter();
    virtual void DoExit();
    void UpdateBounds();
    // Shows or hides the window (creating it when the control becomes visible under a
    // parent that has its window).
    virtual void UpdateShowing();
    // Reflects a child's notification as CN_BASE + message; false when `child` is not a
    // toolkit control.
    bool DoControlMsg(HWND child, TMessage& message);
    // The window has a menu bar (for the frame size of a window not made yet).
    virtual bool HasMenu() const { return false; }

    HWND FHandle = nullptr;
    WNDPROC FDefWndProc = nullptr;
    HWND FParentWindow = nullptr;
    std::unique_ptr<TBrush> FBrush;

private:
    friend class TControl;
    friend LRESULT CALLBACK toolkitWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT MainWndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    void bindHandle(HWND window);
    HWND precedingWindow(TWinControl* control) const;
    bool isControlMouseMsg(TMessage& message);
    void setCursorFor(TMessage& message);
    RECT computedClientRect();
    void alignNow();
    void forgetFocus();

    std::vector<TControl*> FControls;        // windowless children, not owned
    std::vector<TWinControl*> FWinControls;  // windowed children, not owned
    std::vector<TWinControl*> FTabList;      // not owned
    bool FTabStop = false;
    int FAlignLevel = 0;
    int FPendingClientWidth = -1;   // ClientWidth / ClientHeight read from a layout, applied in
    int FPendingClientHeight = -1;  // Loaded once the border style is known
};

// A window that paints itself on Canvas() in Paint().
class TCustomControl : public TWinControl {
    TOOLKIT_CLASS(TCustomControl)
public:
    explicit TCustomControl(TComponent* owner);
    TCanvas* Canvas() { return FCanvas.get(); }
    void Dispatch(TMessage& message) override;

protected:
    ~TCustomControl() override;
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace toolkit
