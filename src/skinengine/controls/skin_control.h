// TSkinControl: the base of every object that repaints one ordinary control (button, check box,
// progress bar ...) from the loaded skin.
//
// One skin object sits in the message path of one control. It is hooked one of two ways:
// - SkinInit: through the toolkit control's replaceable WindowProc (MethodHook); the object is
//   then a component owned by that control and goes with it;
// - SkinInitHandle: through the window procedure of a bare window handle (WindowSubclass); the
//   window object that listed it frees it.
// Every message runs through SkinWndProc: BeforeDefault may handle it alone (answers false), or
// the replaced procedure runs (CallDefault) and AfterDefault follows. The base repaints on focus,
// enable and text changes, paints the skin over the whole window after the default paint
// (DrawControl, which descendants implement), and answers WM_SKINQUERY.
//
// Lifetime, in every order of events:
// - the control goes: its window sends WM_NCDESTROY (FState stWindowGone, Unskin without
//   touching the dying control), then the control frees its components and this object with them;
// - the window object goes, or unskins: it frees every listed object (Unskin first, while the
//   window lives), which puts the control's WindowProc or window procedure back;
// - this object goes from inside one of its own messages: CallDefault answers false and nothing
//   of the object is touched after it.
// Painting errors are swallowed: the control then shows what its own procedure painted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/image/bitmap.h"
#include "core/skindata/skin_elements.h"
#include "skinengine/method_hook.h"
#include "skinengine/window_subclass.h"
#include "toolkit/canvas.h"
#include "toolkit/control_types.h"
#include "toolkit/controls.h"

namespace skinengine {

class TSkinData;
class TVerOruzForm;

// Sent to a skinned control by the application: wParam > 0 switches its skinning on (and
// repaints it), wParam <= 0 off. The engine itself never sends it.
constexpr UINT WM_SKINSTATE = 0x3506;

// FMouseState bits.
constexpr std::uint8_t msHot = 1;      // the mouse is over the control
constexpr std::uint8_t msPressed = 2;  // the left button or the space key is held on it

// FState values.
constexpr int stCreated = 0;
constexpr int stAttached = 1;
constexpr int stDetached = 2;    // panels record their unskinning
constexpr int stWindowGone = 6;  // the window received WM_NCDESTROY

class TSkinControl : public toolkit::TComponent {
    TOOLKIT_CLASS(TSkinControl)
public:
    // `owner`: the control this object skins (SkinInit), or null for a bare handle.
    explicit TSkinControl(toolkit::TComponent* owner);

    // --- the design's slots ---
    // Attaches to the owner control through its WindowProc. A second call does nothing.
    virtual void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor);
    // Attaches to a bare window through its window procedure.
    virtual void SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form);
    // Stops skinning and gives back what attach changed (unless the window is gone). The hook
    // stays installed and only forwards.
    virtual void Unskin();
    // Runs before the replaced procedure; false: handled here, neither it nor AfterDefault runs.
    virtual bool BeforeDefault(toolkit::TMessage& message);
    virtual void AfterDefault(toolkit::TMessage& message);
    // Paints the whole window (window coordinates) into `dc`, or into the window DC when null.
    virtual void PaintControl(HDC dc);
    // The class's drawing into `rect` (the window at the origin).
    virtual void DrawControl(HDC dc, const RECT& rect);
    // The skin was changed: recolour and repaint.
    virtual void SkinChange();
    // WM_SKINSTATE switched skinning on or off: the control is repainted at once, in the skin or
    // in its own look. Classes with windows of their own over the control show or hide them.
    virtual void ActiveChanged();

    // --- routing ---
    // The method installed in the control (and behind the window procedure of a bare handle).
    void SkinWndProc(toolkit::TMessage& message);
    // Runs the replaced procedure. False when this object was freed meanwhile: the caller must
    // then return without touching it.
    bool CallDefault(toolkit::TMessage& message);
    void RedrawControl();
    // GetWindowLongW for a Unicode window, GetWindowLongA otherwise.
    LONG WindowLong(HWND handle, int index) const;

    // --- drawing helpers ---
    void FillColor(HDC dc, const RECT& rect, toolkit::TColor color);
    void FillSkinColor(HDC dc, const RECT& rect);
    void FillParentColor(HDC dc, const RECT& rect);
    // The parent's published integer "Color"; `fallback` without a control, parent or property.
    toolkit::TColor GetParentColor(toolkit::TColor fallback);
    // The skin's ButtonFace and ButtonText colours.
    toolkit::TColor SkinFaceColor() const;
    toolkit::TColor SkinTextColor() const;
    // The toolkit control's MouseDown(mbLeft) for a button message.
    void ForwardMouseDown(const toolkit::TMessage& message);
    // WM_PAINT: DrawControl over the whole window into wParam's DC or a BeginPaint DC.
    void PaintMessage(toolkit::TMessage& message);
    // WM_ERASEBKGND: the parent's background (or colour) under the control; Result 1.
    void EraseMessage(toolkit::TMessage& message);
    // Lets the parent paint itself into `dc`, moved and clipped to this control.
    void PaintParentBackground(HDC dc);
    // `format` plus DT_RTLREADING for a right-to-left control.
    UINT BiDiFormat(UINT format);
    // One frame of a skin element into `rect`: frames side by side, the element's own Tile,
    // magenta transparent when its Trans is 1. Nothing for an inverted rectangle or a null or
    // empty element.
    void DrawElement(HDC dc, const RECT& rect, int frameCount, int frameIndex, const core::TDataSkinObject* element);
    // A single-line caption centred in `rect`, grey when not enabled.
    void DrawCaptionCentered(toolkit::TCanvas* canvas, const RECT& rect, toolkit::TAlignment alignment,
                             std::wstring_view text, bool enabled);

    // --- properties by name: neutral values for a null object or a missing property ---
    // The value of an integer property, else -1.
    static std::int32_t GetIntProp(toolkit::TObject* object, std::string_view name);
    // An enumeration's member name ("True"/"False" for Booleans), else empty.
    static std::string GetEnumText(toolkit::TObject* object, std::string_view name);
    // A string property as UTF-16 (the toolkit's 8-bit properties hold UTF-8), else empty.
    static std::wstring GetTextProp(toolkit::TObject* object, std::string_view name);
    // The object the property holds when it is of `cls`, else null.
    static toolkit::TObject* GetObjectPropOf(toolkit::TObject* object, std::string_view name, toolkit::TClass cls);
    // Sets an integer (parsed), enumeration (by name) or string property; other kinds stay.
    static void SetPropText(toolkit::TObject* object, std::string_view name, std::wstring_view value);
    // GetEnumText lower-cased is "true".
    static bool PropIsTrue(toolkit::TObject* object, std::string_view name);

    // --- the design's fields ---
    std::uint8_t FMouseState = 0;
    toolkit::TCanvas* FCanvas = nullptr;  // not owned: the window object's control canvas
    std::uint8_t FInMessage = 0;
    bool FEnabled = false;
    bool FFocused = false;
    std::wstring FCaption;
    void* FObjectInstance() const { return FSubclass.Stub(); }
    WNDPROC FOldWndProc() const { return FSubclass.Previous(); }
    bool FActive = true;
    bool FUnicode = false;
    TSkinData* FSkinData = nullptr;  // not owned
    HWND FHandle = nullptr;
    const toolkit::TWndMethod& FOldWindowProc() const { return FHook.Previous(); }
    toolkit::TControl* FControl = nullptr;  // not owned: the owner
    RECT FWindowRect{};
    toolkit::TControl* FGraphicControl = nullptr;  // not owned: a windowless control (speed buttons)
    bool FChangeColor = false;
    toolkit::TColor FSavedColor = 0;
    bool FInitialized = false;
    int FState = stCreated;
    TVerOruzForm* FForm = nullptr;  // not owned: the window object that lists this one
    std::int32_t FVariant = 0;
    std::uint8_t FScrollFlag = 0;
    bool FParentBackgroundChanged = false;

protected:
    ~TSkinControl() override;
    void BeforeDestruction() override;

    // Hooks a windowless control's WindowProc (speed buttons).
    bool HookGraphicControl(toolkit::TControl* control);
    // ParentBackground off while skinned (on = true), back on after (on = false).
    void SwitchParentBackground(bool on);
    // The control drawn through this object: FGraphicControl or FControl.
    toolkit::TControl* PaintedControl() const { return FGraphicControl ? FGraphicControl : FControl; }

private:
    MethodHook FHook;
    WindowSubclass FSubclass;
    bool FHookedToolkit = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// Draws the pixels at (x, y) with magenta (0xFF00FF) transparent. With `maskBlt` one MaskBlt
// with a mask made from the key colour; otherwise the three-pass way of systems without it:
// SRCINVERT, SRCAND with the mask (background white, text colour black), SRCINVERT.
void DrawKeyed(HDC dc, const core::BitmapRef& pixels, int x, int y, bool maskBlt);

}  // namespace skinengine
