// Skinned scroll bars. The platform's window scroll bars cannot be restyled, so they are covered:
// - TWScrollbar: a borderless tool window over one native bar (a sibling of the scrolled window,
//   just above it in the z-order) that paints the bar from the skin and hands every press on to
//   the native bar underneath (WM_NCLBUTTONDOWN), so the platform still does the scrolling;
// - TSkinScrollbar: a toolkit control with window scroll bars (memo, list box, grid): two overlays,
//   an optional two-colour border, FixedColor in the skin's face while skinned;
// - TSkinScrollbarH: a bare window with scroll bars, two overlays attached by handle;
// - TComboxScrollBar: a combo box's drop-down list, whose vertical bar is painted straight into
//   its non-client area and whose thumb is dragged by a tracking loop of its own.
// The pixels of a bar are composed in core (core/skindata/scroll_bar_picture.h).
#pragma once

#include <memory>

#include "core/skindata/scroll_bar_picture.h"
#include "skinengine/controls/skin_control.h"
#include "toolkit/panel.h"

namespace skinengine {

// FKind of an overlay: which bar of the window it covers.
constexpr std::uint8_t sbkHorizontal = 0;
constexpr std::uint8_t sbkVertical = 1;
// FVariant of TSkinScrollbar for the kind "singlescrollbar": no border.
constexpr std::int32_t svSingle = 1;

class TWScrollbar : public toolkit::TCustomPanel {
    TOOLKIT_CLASS(TWScrollbar)
public:
    // `owner`: the skin object; it frees the overlay with itself.
    explicit TWScrollbar(toolkit::TComponent* owner);

    // Covers bar `kind` of a toolkit control (colour of the control's parent) or of a bare window.
    void AttachToControl(TSkinControl* ownerSkin, toolkit::TWinControl* control, std::uint8_t kind);
    void AttachToHandle(TSkinControl* ownerSkin, HWND window, std::uint8_t kind);
    // Places, sizes and shows the overlay over the native bar of `window`, or hides it when the
    // bar or the window is not visible.
    void UpdatePosition(HWND window);
    void HideBar();
    // The part at a point in overlay coordinates (core::sbFirstArrow ...).
    int HitTest(POINT point) const;
    // The part being pressed as the scrolled window reports it (its scroll request code).
    void SetPart(int part);

    void Dispatch(toolkit::TMessage& message) override;

    // --- the design's fields ---
    std::uint8_t FKind = sbkHorizontal;
    std::int32_t FVertical = 0;
    HWND FScrolledWnd = nullptr;
    TSkinControl* FOwnerSkin = nullptr;  // not owned: the owner
    std::int32_t FArrowSize = 0;
    std::int32_t FLength = 0;
    std::int32_t FThumbStart = 0;
    std::int32_t FThumbEnd = 0;
    std::int32_t FPart = core::sbNoPart;
    bool FPressed = false;
    POINT FDragCursor{};
    std::int32_t FDragThumbStart = 0;
    POINT FBarOrigin{};
    RECT FBarRect{};
    bool FShown = false;

protected:
    void CreateParams(toolkit::TCreateParams& params) override;
    void BeforeDestruction() override;

private:
    LONG objectId() const;
    bool barInfo(SCROLLBARINFO& info) const;
    void paint(toolkit::TMessage& message);
    void buttonDown(toolkit::TMessage& message);
    void buttonUp(toolkit::TMessage& message);
    void attachTo(TSkinControl* ownerSkin, HWND window, std::uint8_t kind);

    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// What the bars of a scrolled window share: painting each shown overlay, placing both again,
// and filling the square between two shown bars.
class TScrollOverlays {
public:
    TWScrollbar* FHorzBar = nullptr;  // owned by the skin object (a component)
    TWScrollbar* FVertBar = nullptr;

    void Create(TSkinControl* owner);
    void Free();
    void UpdatePositions(HWND window);
    void RepaintShown();
    void HideAll();
    // Skinning switched on (cover the native bars again) or off (uncover them).
    void FollowActive(HWND window, bool active);
    void SetEnabled(bool enabled);
    // A request code from WM_HSCROLL / WM_VSCROLL shown on that bar.
    void ShowRequest(UINT msg, WPARAM wParam);
    // After the window painted itself: repaint the shown overlays, place those whose bar
    // appeared or went, and fill the corner between two shown bars in `face`.
    void AfterPaint(HWND window, HDC windowDc, toolkit::TColor face);
};

class TSkinScrollbar : public TSkinControl {
    TOOLKIT_CLASS(TSkinScrollbar)
public:
    using TSkinControl::TSkinControl;

    // Slot 10: attach to a toolkit control with window scroll bars.
    virtual void AttachScrollControl(toolkit::TControl* control, TSkinData* skinData, TVerOruzForm* form,
                                     toolkit::TCanvas* canvas);
    // Attaching through the kind table goes through AttachScrollControl.
    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void Unskin() override;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;
    void SkinChange() override;
    void ActiveChanged() override;

    TWScrollbar* FHorzBar() const { return FBars.FHorzBar; }
    TWScrollbar* FVertBar() const { return FBars.FVertBar; }
    bool FDrawBorder = false;
    toolkit::TColor FSavedFixedColor = 0;
    bool FFixedColorChanged = false;

private:
    void drawBorder(HDC dc);
    TScrollOverlays FBars;
};

class TSkinScrollbarH : public TSkinControl {
    TOOLKIT_CLASS(TSkinScrollbarH)
public:
    using TSkinControl::TSkinControl;

    void SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form) override;
    void Unskin() override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;
    void ActiveChanged() override;

    TWScrollbar* FHorzBar() const { return FBars.FHorzBar; }
    TWScrollbar* FVertBar() const { return FBars.FVertBar; }

private:
    TScrollOverlays FBars;
};

class TComboxScrollBar : public TSkinControl {
    TOOLKIT_CLASS(TComboxScrollBar)
public:
    explicit TComboxScrollBar(toolkit::TComponent* owner);

    void Unskin() override;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    std::int32_t FArrowSize = 0;

protected:
    void BeforeDestruction() override;

private:
    // Drags the thumb of the vertical bar from a press at `screen`; false when the press is not
    // on the thumb (the platform handles it).
    bool trackThumb(POINT screen);

    bool FTracking = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The skin elements and face colour a bar is drawn with.
core::ScrollBarElements ScrollBarElementsOf(const TSkinData* skinData, bool vertical);

// WM_SKINSCROLLBAR: the control behind `window` was given a new window; its listed scroll-bar
// skin is freed and a new one attached in its place.
void ReplaceScrollbarSkin(TVerOruzForm& form, HWND window);

}  // namespace skinengine
